# install/: the installation and its steps.
set(INSTALL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/script_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_menu_links.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uninstall_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/install_steps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/install_journal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress_lines.cpp
)
# Windows code, and the parts that call it.
set(INSTALL_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/installation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extract_product.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_entries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_engine_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_menu_links_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_shortcut_win32.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress_bar_win32.cpp
)
