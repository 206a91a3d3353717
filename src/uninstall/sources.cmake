# uninstall/: the uninstaller program: its plan of the removal (portable), its entry, window
# and removal.
set(UNINSTALL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/uninstall_plan.cpp)
set(UNINSTALL_WIN32_SOURCES)
set(UNINSTALL_PROGRAM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/removal_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/korrivant-uninstall.rc
)
