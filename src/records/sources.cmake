# records/: the task lines and records, and uninstall.dat.
set(RECORDS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/task_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uninstall_data.cpp
)
set(RECORDS_WIN32_SOURCES)
