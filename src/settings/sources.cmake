# settings/: the settings file format.
set(SETTINGS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_file.cpp)
set(SETTINGS_WIN32_SOURCES)
