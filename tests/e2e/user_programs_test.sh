#!/usr/bin/env bash
# The setup's own programs around a quiet installation: BeforeSetup's exit codes and a missing
# BeforeSetup, AfterSetup under the /R modes, and /P and /S choosing the folders.
source "$(dirname "$0")/lib.sh"
mark="$WINDOWS_BUILD/tests/mark_program.exe"
marks=$WORK/marks && mkdir -p "$marks"
product=$WORK/product && mkdir -p "$product" && printf 'app' > "$product/app.txt"
apps="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Programs"

# make_setup NAME BEFORE_EXIT_CODE PRGFLAG [BEFORE_FILE]: a setup whose BeforeSetup program ends
# with the given code; both programs append to $marks/NAME.txt. A BEFORE_FILE that is not in the
# setup data is a deliberate fault, which the builder is told not to check.
make_setup() {
  local name=$1 code=$2 flag=$3 before=${4:-before.exe}
  mkdir -p "$WORK/$name" && cp "$mark" "$WORK/$name/before.exe" && cp "$mark" "$WORK/$name/after.exe"
  crlf "$WORK/$name/setup.ini" <<INI
[Info]
Titel = Programs $name
PrgFlag = $flag
[Settings]
ProgExe = app.txt
DefaultDir = %ProgramFiles%Korrivant Programs\\$name
[StartMenue]
DefaultDir = Korrivant Programs $name
[Task]
StartMenu = 1
[UserTask]
BeforeSetup = $before
BeforeParam = $(winpath "$marks/$name.txt") $code
AfterSetup = after.exe
AfterParam = $(winpath "$marks/$name.txt")
INI
  local unchecked=()
  [ -f "$WORK/$name/$before" ] || unchecked=(--no-check)
  "$PACK" setup "$WORK/$name" --stub "$STUB" --product "$product" "${unchecked[@]}" -o "$WORK/$name.exe" >/dev/null ||
    fail "building $name"
}
runs() { [ -f "$marks/$1.txt" ] && grep -c '^ran' "$marks/$1.txt" || echo 0; }
installed() { [ -f "$apps/$1/app.txt" ]; }

# BeforeSetup exit code 1 ends the run silently; the temporary folder stays.
make_setup stop 1 1
before=$(temp_listing)
run_setup "$WORK/stop.exe" /Q
[ "$status" -eq 0 ] && [ "$(runs stop)" = 1 ] && ! installed stop || fail "exit code 1: status $status, $(runs stop) runs"
left=$(comm -13 <(echo "$before") <(temp_listing))
[ -n "$left" ] || fail "exit code 1 removed the temporary folder"
rm -rf "$(wine_temp_dir)/$left"

# Exit codes 0 and 2 go on; AfterSetup runs after the installation (mode 1).
for code in 0 2; do
  make_setup go$code $code 1
  run_setup "$WORK/go$code.exe" /Q
  installed go$code && [ "$(runs go$code)" = 2 ] || fail "exit code $code: $(runs go$code) runs"
done

# /R modes with PrgFlag 0: 2 runs BeforeSetup only, 3 AfterSetup only, 0 neither.
for mode in 2 3 0; do
  make_setup mode$mode 0 0
  run_setup "$WORK/mode$mode.exe" /Q "/R:$mode"
  expected=$([ "$mode" = 0 ] && echo 0 || echo 1)
  [ "$(runs mode$mode)" = "$expected" ] && installed mode$mode || fail "/R:$mode: $(runs mode$mode) runs"
done
grep -q "Korrivant Programs\\\\mode3\\\\|" "$marks/mode3.txt" || fail "/R:3 ran BeforeSetup instead of AfterSetup"

# /P and /S choose the program folder and the start-menu folder.
make_setup chosen 0 1
run_setup "$WORK/chosen.exe" /Q "/P:C:\\Chosen Place\\App" "/S:Chosen Menu"
[ -f "$WINEPREFIX/drive_c/Chosen Place/App/app.txt" ] || fail "/P was not honoured"
[ -d "$(wine_user_dir)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Chosen Menu" ] || fail "/S was not honoured"

# A BeforeSetup named but missing (the run ends and leaves its temporary folder, as with exit code 1): the "damaged" message, nothing installed, in quiet mode too.
start_display
make_setup missing 0 1 absent.exe
before=$(temp_listing)
"$WINE_RUN" "$WORK/missing.exe" /Q >/dev/null 2>&1 &
setup_pid=$!
title=" Korrivant  -  Error"
ui wait "$title" || fail "no message for the missing BeforeSetup"
ui statics "$title" | tr -d '\r' | grep -qx 'The installation is damaged or some files are missing.   ' ||
  fail "message text: $(ui statics "$title")"
screenshot "$title" damaged-message
ui click "$title" 1
wait $setup_pid || true
installed missing && fail "installed although BeforeSetup was missing"
for left in $(comm -13 <(echo "$before") <(temp_listing)); do rm -rf "$(wine_temp_dir)/$left"; done
rm -rf "$apps" "$WINEPREFIX/drive_c/Chosen Place"
pass
