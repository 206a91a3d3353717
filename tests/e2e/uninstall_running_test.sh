#!/usr/bin/env bash
# A running product stops the uninstaller: with /Q at once with exit code 9, in the window by the
# warning with uninstall.dat's Mutex texts, whose Cancel gives up and whose OK checks again. By
# its program in the process list and by its mutex. Nothing is removed while it runs.
source "$(dirname "$0")/lib.sh"
start_display
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
hold="$WINDOWS_BUILD/tests/hold_program.exe"
app="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Busy"
cleanup() {
  touch "$WORK/stop"
  rm -rf "$app"
  for name in "Busy list" "Busy mutex"; do
    wine reg delete "HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$name" /f >/dev/null 2>&1 || true
  done
}
cleanup
trap 'cleanup; kill $XVFB_PID 2>/dev/null' EXIT

# make_setup NAME MUTEX: the product "Busy NAME" whose program is busy.exe.
make_setup() {
  mkdir -p "$WORK/$1" "$WORK/product"
  cp "$hold" "$WORK/product/busy.exe"
  crlf "$WORK/$1/setup.ini" <<INI
[Info]
Titel = Busy $1
[Settings]
Language = english.lng#9|
ProgExe = busy.exe
DefaultDir = %ProgramFiles%Korrivant Busy\\$1
[Task]
MutexString = $2
INI
  crlf "$WORK/$1/english.lng" <<'INI'
[Requester]
RQ4_Msg = Bitte '$Titel' beenden!
RQ4_Msg2 = Dann OK druecken.
INI
  "$PACK" setup "$WORK/$1" --stub "$STUB" --product "$WORK/product" -o "$WORK/$1.exe" >/dev/null || fail "building $1"
}

# The product runs until its stop file appears: start_product PROGRAM [MUTEX].
start_product() {
  rm -f "$WORK/stop" "$WORK/stop.held"
  wine "$1" "$(winpath "$WORK/stop")" ${2:+"$2"} >/dev/null 2>&1 &
  product_pid=$!
  for _ in $(seq 1 300); do [ -e "$WORK/stop.held" ] && return 0; sleep 0.1; done
  fail "the product did not start"
}
stop_product() { touch "$WORK/stop"; wait "$product_pid" || true; }

for kind in list mutex; do
  mutex=""
  [ "$kind" = mutex ] && mutex=KorrivantBusyMutex
  make_setup "$kind" "$mutex"
  run_setup "$WORK/$kind.exe" /Q
  [ "$status" = 0 ] || fail "$kind: installation"
  folder="$app/$kind"
  # The installed program itself runs (found by its name, or holding the mutex).
  start_product "$folder/busy.exe" "$mutex"
  set +e
  wine "$folder/uninstall.exe" /Q >/dev/null 2>&1
  status=$?
  set -e
  [ "$status" = 9 ] || fail "$kind: /Q with the product running ended with $status"
  [ -f "$folder/busy.exe" ] && [ -f "$folder/uninstall.exe" ] && [ -f "$folder/uninstall.dat" ] || fail "$kind: /Q removed files"

  # The window: OK, the warning with the language file's texts; Cancel gives up.
  wine "$folder/uninstall.exe" >/dev/null 2>&1 &
  uninstall_pid=$!
  ui wait " uninstall Program" 30000 || fail "$kind: no window"
  ui press " uninstall Program" 73 &
  warning=" Busy $kind"
  ui wait "$warning" 30000 || fail "$kind: no warning"
  statics=$(ui statics "$warning" | tr -d '\r')
  grep -qxF "Bitte 'Busy $kind' beenden!" <<<"$statics" && grep -qxF "Dann OK druecken." <<<"$statics" ||
    fail "$kind: warning: '$statics'"
  [ "$kind" = mutex ] || screenshot "$warning" uninstaller-running-warning || fail "no screenshot"
  # OK while it still runs asks again; Cancel gives up.
  ui click "$warning" 1
  sleep 1
  ui wait "$warning" 30000 || fail "$kind: OK did not check again"
  ui click "$warning" 2
  ui gone " uninstall Program" 20000 || fail "$kind: the window stayed after Cancel"
  wait "$uninstall_pid" || fail "$kind: Cancel ended with $?"
  [ -f "$folder/busy.exe" ] && [ -f "$folder/uninstall.exe" ] || fail "$kind: Cancel removed files"

  # Once it has ended the removal goes through.
  stop_product
  wineserver -w
  run_setup "$folder/uninstall.exe" /Q
  [ "$status" = 0 ] || fail "$kind: /Q after the product ended: $status"
  [ ! -e "$folder" ] || fail "$kind: the program folder stayed: $(ls -R "$folder")"
done
pass
