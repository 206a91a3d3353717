#!/usr/bin/env bash
# The ways out of the wizard besides Cancel, under Xvfb: a close request before installing (no
# installation, and no program of the current folder started in the product's place), Finish
# with the run-program box unticked, and product files that fail: the list says so, Finish ends
# the run with the failure's exit code and nothing after the files happened.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wizard_lib.sh"
start_display
make_product
make_data </dev/null
build_setup

# A close request on the welcome page. The setup runs in a folder that holds a program named like
# the product (a download folder): it must not be started.
cwd=$WORK/downloads && mkdir -p "$cwd"
cp "$mark" "$cwd/viewer.exe"
before=$(temp_listing)
(cd "$cwd" && start_setup)
ui close "$title"
ui gone "$title" 20000 || fail "a close request left the wizard open"
sleep 2
[ -e "$program_folder" ] && fail "a close request installed something"
[ -e "$marks/after.txt" ] && fail "AfterSetup ran after a close request"
[ -e "$cwd/started.txt" ] && fail "a program of the current folder was started as the product"
[ "$(temp_listing)" = "$before" ] || fail "the temporary folder was left behind after a close request"

# Install, untick the run-program box, Finish: AfterSetup runs, the product does not start.
start_setup
ui press "$title" 6; ui press "$title" 6
ui press "$title" 8
for _ in $(seq 1 100); do visible 9 && break; sleep 0.2; done
[ "$(state 36)" = "1 1 1" ] || fail "run-program box: $(state 36)"
ui press "$title" 36
[ "$(state 36)" = "1 1 0" ] || fail "the run-program box could not be unticked"
ui press "$title" 9
setup_ended
[ -f "$program_folder/viewer.exe" ] || fail "not installed"
[ "$(cut -d'|' -f1 "$marks/after.txt")" = ran ] || fail "AfterSetup did not run after Finish"
sleep 1
[ -e "$program_folder/started.txt" ] && fail "the product started although the box was unticked"

# A split setup whose product package is missing: the files' line says what failed.
rm -rf "$program_folder" "$marks" && mkdir -p "$marks"
sed -i 's/^\[Settings\]\r$/[Settings]\r\nSplit = 1\r/' "$data/setup.ini"
"$PACK" setup "$data" --stub "$STUB" --product "$product" --split -o "$WORK/split.exe" >/dev/null || fail "the builder failed"
rm "$WORK/split.pkj"
before=$(temp_listing)
"$WINE_RUN" "$WORK/split.exe" >"$WORK/split.out" 2>&1 &
setup_pid=$!
ui wait "$title" 60000 || fail "no wizard window for the split setup"
ui press "$title" 6; ui press "$title" 6
ui press "$title" 8
for _ in $(seq 1 100); do visible 9 && break; sleep 0.2; done
expected=$(printf '%s\n' "[Copy Program Files   -->   *** Copying file(s) failed. ***]" "[]")
[ "$(items 35 | tail -n 2)" = "$expected" ] || fail "progress list after failed files: $(items 35)"
[ "$(text 34)" = "Copying file(s) failed." ] || fail "status line after failed files: '$(text 34)'"
visible 36 && fail "the run-program box offered a product that is not there"
screenshot "$title" wizard-8-failed || fail "no screenshot"
ui press "$title" 9
ui gone "$title" 20000 || fail "Finish did not end the failed run"
status=0
wait "$setup_pid" || status=$?
[ "$status" -eq 2 ] || fail "exit status $status for a missing product package"
[ -e "$program_folder" ] && fail "failed files left a program folder"
[ -e "$marks/after.txt" ] && fail "AfterSetup ran after failed files"
[ "$(temp_listing)" = "$before" ] || fail "the temporary folder was left behind after failed files"
pass
