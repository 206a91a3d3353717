# text/: the text rules every module shares.
set(TEXT_SOURCES ${CMAKE_CURRENT_LIST_DIR}/text.cpp)
