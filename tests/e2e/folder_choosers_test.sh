#!/usr/bin/env bash
# The settings page's two folders under Xvfb: the start-menu chooser picking a nested folder of
# the current user's Programs menu and one of the all users' menu, Apply without a selection, a
# start-menu folder and a program folder typed by hand, the program folder's browser; after each
# Install the product and its links are where the page said.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wizard_lib.sh"
start_display
make_product
make_data </dev/null
build_setup
user=$(wine_user_dir)
user_menu="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
common_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
chooser=" Select Directory"
record="HKCU\\Software\\Korrivant\\$guid"
apps="$WINEPREFIX/drive_c/Apps"

# Folders in both Programs menus, the chooser's test ground; nothing of an earlier run.
rm -rf "$user_menu/Games" "$user_menu/Games 2" "$user_menu/Tools" "$common_menu/Shared" "$apps"
mkdir -p "$user_menu/Korrivant Viewer" "$user_menu/Games/Chess" "$user_menu/Games 2" "$user_menu/Tools" "$common_menu/Shared/Office" "$apps"

# A fresh wizard on its settings page: no record of an earlier installation, no documents, so
# Next leads from the welcome page to the settings.
settings_page() {
  WINEDEBUG=-all wine reg delete "$record" /f >/dev/null 2>&1 || true
  start_setup "$@"
  ui press "$title" 6
  visible 16 || fail "no settings page"
}

# Install from the settings page and Finish.
install_from_settings() {
  ui press "$title" 6
  ui press "$title" 8 || fail "no Install button"
  for _ in $(seq 1 100); do visible 9 && break; sleep 0.2; done
  visible 9 || fail "the installation did not finish"
  ui check "$title" 36 0
  ui press "$title" 9
  setup_ended
}

# The chooser's tree item to pick, by its text as `ui items` prints it.
pick() {
  local index
  index=$(ui items "$chooser" 38 | tr -d '\r' | grep -nxF -- "[$1]" | cut -d: -f1)
  [ -n "$index" ] || fail "no tree item '$1': $(ui items "$chooser" 38)"
  ui select "$chooser" 38 $((index - 1))
  ui press "$chooser" 39
  ui gone "$chooser" || fail "Apply did not close the chooser"
}

link_target() { lnk_field "$1/Korrivant Viewer/Viewer.lnk" 'Local path'; }

# 1. The current user's menu: the tree in its order, the field's folder preselected, a nested pick. The program folder typed without the product's folder name gets it
# when the field is left.
settings_page
ui press "$title" 23
ui wait "$chooser" || fail "no start-menu chooser"
[ "$(ui enabled "$title" | tr -d '\r')" = 0 ] || fail "the wizard takes input beside the chooser"
tree=$(ui items "$chooser" 38 | tr -d '\r')
grep -A2 -xF '[Games]' <<<"$tree" | tr '\n' '|' | grep -qxF '[Games]|[  Chess]|[Games 2]|' || fail "tree order: $tree"
grep -qF 'Shared' <<<"$tree" && fail "the all users' folders are listed for the current user: $tree"
selected=$(ui selection "$chooser" 38 | tr -d '\r')
[ "$selected" = "Korrivant Viewer" ] || fail "the field's folder is not preselected: '$selected'"
[ "$(ui state "$chooser" 40 | tr -d '\r')" = "1 1 1" ] || fail "Current User is not selected"
screenshot "$chooser" start-menu-chooser || fail "no screenshot"
pick "  Chess"
[ "$(text 22)" = 'Games\Chess\Korrivant Viewer\' ] || fail "field after the pick: $(text 22)"
[ "$(ui enabled "$title" | tr -d '\r')" = 1 ] || fail "the wizard stays disabled after the chooser"
ui focus "$title" 19
ui type "$title" 19 'C:\Apps'
ui focus "$title" 25
[ "$(text 19)" = 'C:\Apps\Viewer' ] || fail "program folder after leaving it: $(text 19)"
install_from_settings
cmp -s "$apps/Viewer/viewer.exe" "$product/viewer.exe" || fail "not installed in C:\\Apps\\Viewer"
[ "$(link_target "$user_menu/Games/Chess")" = 'C:\Apps\Viewer\viewer.exe' ] || \
  fail "no link in Games\\Chess: $(ls -R "$user_menu/Games" 2>&1)"

# 2. The all users' menu: switching menus drops the preselection and Apply without a selection
# says so and changes nothing; then a nested pick there.
settings_page
ui press "$title" 23
ui wait "$chooser" || fail "no start-menu chooser"
ui select "$chooser" 38 0
ui press "$chooser" 41
tree=$(ui items "$chooser" 38 | tr -d '\r')
grep -A1 -xF '[Shared]' <<<"$tree" | tr '\n' '|' | grep -qxF '[Shared]|[  Office]|' || fail "all users' tree: $tree"
grep -qxF '[Games]' <<<"$tree" && fail "the current user's folders are listed for all users: $tree"
ui press "$chooser" 40
ui press "$chooser" 39
message=" Select Start Menu Folder"
ui wait "$message" || fail "Apply without a selection showed no message"
ui statics "$message" | tr -d '\r' | grep -qxF "No valid start menu folder." || fail "message: $(ui statics "$message")"
ui click "$message" 1
ui gone "$chooser" || fail "the chooser stayed after the message"
[ "$(text 22)" = 'Korrivant Viewer\' ] || fail "the field changed: $(text 22)"
ui press "$title" 23
ui wait "$chooser" || fail "no start-menu chooser"
ui press "$chooser" 41
screenshot "$chooser" start-menu-chooser-all-users || fail "no screenshot"
pick "  Office"
[ "$(text 22)" = 'Shared\Office\Korrivant Viewer\' ] || fail "field after the pick: $(text 22)"
install_from_settings
[ "$(link_target "$common_menu/Shared/Office")" = 'C:\Program Files (x86)\Korrivant\Viewer\viewer.exe' ] || \
  fail "no link in the all users' Shared\\Office: $(ls -R "$common_menu/Shared" 2>&1)"

# 3. A start-menu folder typed by hand, tidied when left and taken by the installation; the
# program folder's browser starting in the folder of /P and keeping the product's folder name.
settings_page "/P:C:\\Apps"
ui focus "$title" 22
ui type "$title" 22 'Tools'
ui focus "$title" 19
[ "$(text 22)" = 'Tools\Korrivant Viewer' ] || fail "start-menu field after leaving it: $(text 22)"
ui press "$title" 20
browser=$(for _ in $(seq 1 50); do
  WINEDEBUG=-all wine "$WINDOWS_BUILD/tests/ui_driver.exe" statics "Browse for Folder" 2>/dev/null && break; sleep 0.2; done | tr -d '\r')
grep -qxF "Please select a directory" <<<"$browser" || fail "no folder browser with its instruction: $browser"
screenshot "Browse for Folder" program-folder-browser || fail "no screenshot"
ui click "Browse for Folder" 1
ui gone "Browse for Folder" || fail "the browser stayed"
[ "$(text 19)" = 'C:\Apps\Viewer' ] || fail "program folder after the browser: $(text 19)"
install_from_settings
cmp -s "$apps/Viewer/viewer.exe" "$product/viewer.exe" || fail "not installed in C:\\Apps\\Viewer"
[ "$(link_target "$user_menu/Tools")" = 'C:\Apps\Viewer\viewer.exe' ] || \
  fail "no link in the typed folder Tools: $(ls -R "$user_menu/Tools" 2>&1)"
rm -rf "$user_menu/Games" "$user_menu/Games 2" "$user_menu/Tools" "$common_menu/Shared" "$apps"
pass
