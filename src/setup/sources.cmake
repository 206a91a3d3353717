# setup/: the command line, the setup description, the session, the administrator logon and
# the running-instance checks.
set(SETUP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setup_description.cpp
)
set(SETUP_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/admin_retry_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/logon_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/running_instance_win32.cpp
)
