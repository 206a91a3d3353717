# paths/: special folders and path placeholders.
set(PATHS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/placeholders.cpp)
set(PATHS_WIN32_SOURCES ${CMAKE_CURRENT_LIST_DIR}/special_folders_win32.cpp)
