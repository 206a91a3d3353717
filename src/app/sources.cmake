# app/: the installer program: its entry, the quiet and wizard installations, the closing
# sequence, the temporary folder and the setup's own programs.
set(APP_SOURCES)
set(APP_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/temp_folder_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/closing_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quiet_install_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_programs_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wizard_install_win32.cpp
)
set(APP_PROGRAM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_win32.cpp ${CMAKE_CURRENT_LIST_DIR}/korrivant-setup.rc)
