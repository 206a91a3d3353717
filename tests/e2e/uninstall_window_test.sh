#!/usr/bin/env bash
# The uninstaller's window, driven by the UI driver: once with the delete-everything option and a
# user file in the program folder (gone with the rest: the prefix equals its snapshot), once
# without (the user file stays, everything else is gone). The texts come from uninstall.dat's
# group Language; the finished window says Status and offers Ready. Screenshots of both states.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/uninstall_lib.sh"
start_display
remove_everything
trap 'remove_everything; kill $XVFB_PID 2>/dev/null' EXIT
make_removable_setup </dev/null
window=" uninstall Program"
state() { ui state "$window" "$1" | tr -d '\r'; }
text() { ui text "$window" "$1" | tr -d '\r'; }

snapshot "$WORK/before"

# install_and_start: a quiet installation, a user file, and the uninstaller from the uninstall
# entry without switches; returns when its window is there.
install_and_start() {
  run_setup "$WORK/setup.exe" /Q
  [ "$status" = 0 ] || fail "the installation ended with $status"
  rm -f "$app/order.txt"
  mkdir -p "$app/user data" && printf 'mine\r\n' >"$app/user data/notes.txt"
  wine "$(unix_path_of "$(uninstall_string)")" >"$WORK/uninstall.out" 2>&1 &
  uninstall_pid=$!
  ui wait "$window" 30000 || fail "no uninstaller window"
}

# Presses OK, checks the finished state, presses Ready; the uninstaller then ends with 0.
uninstall_through_window() {
  ui press "$window" 73 || fail "OK could not be pressed"
  for _ in $(seq 100); do [ "$(state 72 | cut -d' ' -f1)" = 1 ] && break; sleep 0.2; done
  [ "$(text 72)" = "Uninstalling completed." ] || fail "finished status: '$(text 72)'"
  [ "$(text 73)" = "Ready" ] || fail "the OK button did not become Ready: '$(text 73)'"
  [ "$(state 74 | cut -d' ' -f1)" = 0 ] || fail "Cancel is still shown"
  [ "$(state 71 | cut -d' ' -f2)" = 0 ] || fail "the option can still be changed"
  screenshot "$window" "uninstaller-finished-$1" || fail "no screenshot"
  ui press "$window" 73
  ui gone "$window" 20000 || fail "the window stayed after Ready"
  local code=0
  wait "$uninstall_pid" || code=$?
  [ "$code" = 0 ] || fail "the uninstaller ended with $code"
  wineserver -w
}

# With the delete-everything option: the user's file goes too.
install_and_start
[ "$(text 68)" = "Program files And registry entries will be removed." ] || fail "message: '$(text 68)'"
[ "$(text 69)" = "Remove the following Program from your computer:" ] || fail "info: '$(text 69)'"
[ "$(text 70)" = "Korrivant Removable   Version 2.5" ] || fail "product: '$(text 70)'"
[ "$(text 71)" = "Delete all(!) files in the directory (including user files)." ] || fail "option: '$(text 71)'"
[ "$(state 71)" = "1 1 0" ] || fail "the option is not offered unticked: $(state 71)"
[ "$(text 73)/$(text 74)" = "OK/Cancel" ] || fail "buttons: $(text 73)/$(text 74)"
[ "$(state 72 | cut -d' ' -f1)" = 0 ] || fail "the status line shows before the removal"
screenshot "$window" uninstaller-window || fail "no screenshot"
ui press "$window" 71
[ "$(state 71)" = "1 1 1" ] || fail "the option did not tick"
uninstall_through_window delete-all
snapshot "$WORK/after"
same_snapshot "$WORK/before" "$WORK/after" || fail "the prefix differs from before the installation"

# Without the option: the user's file and its folder stay, nothing else.
install_and_start
uninstall_through_window keep
[ -f "$app/user data/notes.txt" ] || fail "the user file was removed without the option"
[ "$(cd "$app" && find . | LC_ALL=C sort | tr '\n' ' ')" = ". ./user data ./user data/notes.txt " ] ||
  fail "left in the program folder: $(cd "$app" && find .)"
rm -rf "$app"
rmdir "$WINEPREFIX/drive_c/Program Files (x86)/Korrivant" 2>/dev/null || true
snapshot "$WORK/kept"
same_snapshot "$WORK/before" "$WORK/kept" || fail "more than the user file stayed"

# Cancel removes nothing; neither does the close box.
install_and_start
ui press "$window" 74
ui gone "$window" 20000 || fail "the window stayed after Cancel"
wait "$uninstall_pid" || fail "Cancel ended with $?"
[ -f "$app/uninstall.exe" ] && [ -f "$app/removable.exe" ] && [ -f "$desktop/Removable.lnk" ] || fail "Cancel removed something"
[ -n "$(uninstall_string)" ] || fail "Cancel removed the uninstall entry"
run_setup "$app/uninstall.exe" /Q
[ "$status" = 0 ] || fail "/Q after Cancel ended with $status"

# A setup that says NoDelAll: the option is not offered.
sed -i 's/^Desktop = 1\r$/Desktop = 1\r\nNoDelAll = 1\r/' "$WORK/data/setup.ini"
"$PACK" setup "$WORK/data" --stub "$STUB" --product "$product" -o "$WORK/setup.exe" >/dev/null || fail "the builder failed"
install_and_start
[ "$(state 71 | cut -d' ' -f1)" = 0 ] || fail "the option is offered despite NoDelAll"
uninstall_through_window no-option
[ -f "$app/user data/notes.txt" ] || fail "the user file was removed"
pass
