#!/usr/bin/env bash
# The running-instance check of a quiet installation under Xvfb: a product found by its mutex and
# by its program in the process list warns; Cancel ends the run with exit code 0, nothing
# installed and the temporary folder removed; OK installs. A mutex name replaces the process list.
# Neither the setup itself nor the uninstaller's own processes count as the product.
source "$(dirname "$0")/lib.sh"
start_display
hold="$WINDOWS_BUILD/tests/hold_program.exe"
product=$WORK/product && mkdir -p "$product" && printf 'app' > "$product/app.txt"
apps="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Running"
warning="Korrivant - Warning"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# make_setup NAME PROGEXE MUTEX: a setup of the product "Running NAME". Its ProgExe names the
# stand-in product, which runs from elsewhere and is not among the product's files, so the
# builder is told not to check it.
make_setup() {
  mkdir -p "$WORK/$1"
  crlf "$WORK/$1/setup.ini" <<INI
[Info]
Titel = Running $1
[Settings]
ProgExe = $2
DefaultDir = %ProgramFiles%Korrivant Running\\$1
[Task]
MutexString = $3
INI
  "$PACK" setup "$WORK/$1" --stub "$STUB" --product "$product" --no-check -o "$WORK/$1.exe" >/dev/null ||
    fail "building $1"
}

# The stand-in product runs until its stop file appears: start_product NAME.exe [MUTEX].
# Returns once it runs (and holds its mutex).
start_product() {
  local i
  rm -f "$WORK/stop" "$WORK/stop.held"
  cp "$hold" "$WORK/$1"
  wine "$WORK/$1" "$(winpath "$WORK/stop")" ${2:+"$2"} >/dev/null 2>&1 &
  product_pid=$!
  for i in $(seq 1 300); do [ -e "$WORK/stop.held" ] && return 0; sleep 0.1; done
  fail "the stand-in product did not start"
}
stop_product() { touch "$WORK/stop"; wait "$product_pid" || true; }

# Runs the setup /Q beside the UI; sets setup_pid.
start_setup() { wine "$WORK/$1.exe" /Q >/dev/null 2>&1 & setup_pid=$!; }

# Waits (two minutes at most) for the setup to end without any warning; sets status.
expect_no_warning() {
  local i
  for i in $(seq 1 1200); do
    if ! kill -0 "$setup_pid" 2>/dev/null; then
      set +e; wait "$setup_pid"; status=$?; set -e
      return 0
    fi
    if ui wait "$warning" 0 >/dev/null 2>&1; then ui click "$warning" 2; fail "$1: a warning was shown"; fi
    sleep 0.1
  done
  fail "$1: the setup did not end"
}

# The stand-in product may still run: the Wine server is not waited for here.
finish_setup() { set +e; wait "$setup_pid"; status=$?; set -e; }

# Found by its mutex; Cancel ends the run.
make_setup mutex other.exe KorrivantRunningTestMutex
start_product held.exe KorrivantRunningTestMutex
before=$(temp_listing)
start_setup mutex
ui wait "$warning" || fail "no warning for the mutex"
ui statics "$warning" | tr -d '\r' | grep -qx "Close Program 'Running mutex' first!" || fail "text: $(ui statics "$warning")"
ui statics "$warning" | tr -d '\r' | grep -qx "Then press OK!" || fail "second line: $(ui statics "$warning")"
screenshot "$warning" running-program-warning || fail "no screenshot"
ui click "$warning" 2
finish_setup
stop_product
[ "$status" = 0 ] || fail "Cancel ended with $status"
[ ! -e "$apps/mutex" ] || fail "Cancel installed the product"
[ "$(temp_listing)" = "$before" ] || fail "Cancel left a temporary folder: $(temp_listing)"

# Found by the process list, whatever the case; OK installs without checking again.
make_setup list RUNPROBE.exe ""
start_product runprobe.exe
start_setup list
ui wait "$warning" || fail "no warning for the process list"
ui statics "$warning" | tr -d '\r' | grep -qx "Close Program 'Running list' first!" || fail "text: $(ui statics "$warning")"
ui click "$warning" 1
finish_setup
[ "$status" = 0 ] || fail "OK ended with $status"
[ -f "$apps/list/app.txt" ] || fail "OK did not install"

# With a mutex name the process list is not searched, even when the mutex does not exist; a
# program name with a folder part never matches.
make_setup named runprobe.exe KorrivantNoSuchMutex
start_setup named
expect_no_warning "a mutex name"
[ "$status" = 0 ] && [ -f "$apps/named/app.txt" ] || fail "the setup with a mutex name did not install ($status)"
make_setup folder "bin\\runprobe.exe" ""
start_setup folder
expect_no_warning "a name with a folder part"
[ "$status" = 0 ] && [ -f "$apps/folder/app.txt" ] || fail "the setup with a folder part did not install ($status)"
stop_product
wineserver -w

# A setup named like its product's program (whatever the case) never counts itself: unattended it
# installs. Nor does the uninstaller count the original uninstall.exe that waits for its copy
# when the product's program has that name.
make_setup Selfie selfie.exe ""
run_setup "$WORK/Selfie.exe" /Q /N
[ "$status" = 0 ] && [ -f "$apps/Selfie/app.txt" ] || fail "a setup named like its program ended with $status"
make_setup remover uninstall.exe ""
run_setup "$WORK/remover.exe" /Q /N
[ "$status" = 0 ] && [ -f "$apps/remover/uninstall.exe" ] || fail "the setup of remover ended with $status"
run_setup "$apps/remover/uninstall.exe" /Q
[ "$status" = 0 ] || fail "an uninstaller named like the program ended with $status"
[ ! -e "$apps/remover" ] || fail "the uninstaller left $(ls "$apps/remover")"
pass
