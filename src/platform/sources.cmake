# platform/: the operating system's services. The file layer has a Windows and a POSIX form;
# the process entry and the fatal-error ends belong to the programs alone.
set(PLATFORM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/log.cpp)
set(PLATFORM_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/system_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/caption_window_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/waiting_messages_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shortcut_win32.cpp
)
set(PLATFORM_FILE_WIN32_SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_win32.cpp ${CMAKE_CURRENT_LIST_DIR}/handles_win32.cpp)
set(PLATFORM_FILE_POSIX_SOURCES ${CMAKE_CURRENT_LIST_DIR}/file_posix.cpp)
set(PLATFORM_PROGRAM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/no_exceptions.cpp ${CMAKE_CURRENT_LIST_DIR}/entry_win32.cpp)
