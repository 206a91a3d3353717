# package/: the package and block format, the reader, the decoder, extraction.
set(PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/block.cpp
  ${CMAKE_CURRENT_LIST_DIR}/package.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extract.cpp
)
set(PACKAGE_WIN32_SOURCES)
