# The installer's folders, each with its own list (sources.cmake): <FOLDER>_SOURCES is portable,
# <FOLDER>_WIN32_SOURCES is Windows code. The programs are made of the folders below them.
set(KORRIVANT_FOLDERS text platform package settings paths language records setup tasks install wizard app uninstall)
foreach(folder ${KORRIVANT_FOLDERS})
  include(${CMAKE_CURRENT_LIST_DIR}/${folder}/sources.cmake)
endforeach()

# The folders of each program, lowest first.
set(INSTALLER_FOLDERS text platform package settings paths language records setup tasks install wizard app)
set(UNINSTALLER_FOLDERS text platform settings paths language records setup uninstall)

# Every portable source, for the builder and the native tests.
set(PORTABLE_SOURCES)
foreach(folder ${KORRIVANT_FOLDERS})
  string(TOUPPER ${folder} name)
  list(APPEND PORTABLE_SOURCES ${${name}_SOURCES})
endforeach()

# korrivant_sources(OUT folders...): the portable and Windows sources of the folders.
function(korrivant_sources out)
  set(sources)
  foreach(folder ${ARGN})
    string(TOUPPER ${folder} name)
    list(APPEND sources ${${name}_SOURCES} ${${name}_WIN32_SOURCES})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
