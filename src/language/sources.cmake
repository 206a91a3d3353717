# language/: the language table and the language choice.
set(LANGUAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/language_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/language_choice.cpp
)
set(LANGUAGE_WIN32_SOURCES ${CMAKE_CURRENT_LIST_DIR}/selection_window_win32.cpp)
