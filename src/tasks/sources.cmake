# tasks/: the task list of the setup description and what its kinds need: file copies with the
# replace question, file associations.
set(TASKS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/task_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replace_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_association.cpp
)
set(TASKS_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/task_list_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replace_file_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replace_window_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_association_win32.cpp
)
