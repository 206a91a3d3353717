# wizard/: the wizard's window, page flow and folder choosers.
set(WIZARD_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/page_flow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folder_rules.cpp
)
set(WIZARD_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/main_window_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wizard_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folder_choosers_win32.cpp
)
