#!/usr/bin/env bash
# Unattended runs (/Q /N) under Xvfb, watched by the UI driver: no window ever appears. The
# replace question keeps or replaces by version, the association question says yes, a needed
# restart ends with 3010; a running product ends with 9, a needed administrator logon with 7, a
# missing BeforeSetup program with 3. The log of the full installation names every file, task,
# link, registry value and program, a killed run leaves its log, and the uninstall entry carries
# version, size and location.
source "$(dirname "$0")/lib.sh"
: "${TEST_ACCOUNT_STUB:?}"
start_display
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
apps="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Unattended"
rm -rf "$apps"

# run_unattended EXE ARGS...: runs the setup beside the UI driver, which looks for visible
# windows until it ends (two minutes at most); sets status. Any window fails the test. The setup
# runs from a batch file that prints its whole exit code: a Unix exit status keeps only 8 bits.
run_unattended() {
  local i seen arg line="\"$(winpath "$1")\""
  for arg in "${@:2}"; do line+=" \"$arg\""; done
  printf '@echo off\r\n%s\r\necho exit=%%errorlevel%%\r\n' "$line" > "$WORK/run.cmd"
  wine cmd /c "$(winpath "$WORK/run.cmd")" >"$WORK/run.out" 2>&1 &
  local pid=$!
  for i in $(seq 1 600); do
    seen=$(ui windows | tr -d '\r' | grep -v '^$' || true)
    [ -z "$seen" ] || { kill "$pid" 2>/dev/null; fail "$(basename "$1") $2...: a window appeared: $seen"; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$pid" 2>/dev/null && fail "$(basename "$1"): the setup did not end"
  wait "$pid" || true
  status=$(tr -d '\r' <"$WORK/run.out" | sed -n 's/^exit=//p')
}

# version_copy SOURCE TARGET MS LS: a copy of a DLL whose fixed version number is MS.LS.
version_copy() {
  python3 - "$@" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
at = data.find(struct.pack('<I', 0xFEEF04BD))
assert at > 0, 'no fixed version data'
struct.pack_into('<II', data, at + 8, int(sys.argv[3], 16), int(sys.argv[4], 16))
open(sys.argv[2], 'wb').write(data)
PY
}

# The full installation: the setup's lib.dll is version 1.2.3.4.
product=$WORK/product && mkdir -p "$product/bin"
printf 'app' > "$product/app.txt"
cp "$WINDOWS_BUILD/tests/mark_program.exe" "$product/bin/mark.exe"
mkdir -p "$WORK/full" "$apps/older" "$apps/newer" "$apps/plain"
cp "$WINDOWS_BUILD/tests/register_probe.dll" "$WORK/full/lib.dll"
version_copy "$WORK/full/lib.dll" "$apps/older/lib.dll" 00010002 00030003
version_copy "$WORK/full/lib.dll" "$apps/newer/lib.dll" 00010002 00030005
printf 'no version data' > "$apps/plain/lib.dll"
cp "$apps/newer/lib.dll" "$WORK/newer.dll"
crlf "$WORK/full/setup.ini" <<'INI'
[Info]
Titel = Unattended Product
Version = 3.0.1
GUID = {0B4E6A3C-2D71-4F0E-8C55-7A9D1E3F6B20}
[Settings]
ProgExe = bin\mark.exe
DefaultDir = %ProgramFiles%Korrivant Unattended
[Task]
Reboot = 1
[UserTask]
Number = 7
Task1 = 5|lib.dll|lib.dll|%ProgDir%older\
Task2 = 5|lib.dll|lib.dll|%ProgDir%newer\
Task3 = 5|lib.dll|lib.dll|%ProgDir%plain\
Task4 = 10|bin\mark.exe|kvt|Korrivant test file|-1||1
Task5 = 6|2147483649|Software\Korrivant Unattended|Folder|%InstallDir%
Task6 = 0|Unattended Viewer|bin\mark.exe|-1||
Task7 = 9|%ProgDir%bin\|mark.exe|0
INI
"$PACK" setup "$WORK/full" --stub "$STUB" --product "$product" -o "$WORK/full.exe" >/dev/null || fail "building full"
log="$WORK/install log.txt"
printf 'an earlier run\r\n' > "$log"
run_unattended "$WORK/full.exe" /Q /N "/L:$(winpath "$log")"
wineserver -w
[ "$status" = 3010 ] || fail "the restart: exit code $status; log: $(cat "$log")"
[ -f "$apps/app.txt" ] || fail "the product was not installed"
cmp -s "$WORK/full/lib.dll" "$apps/older/lib.dll" || fail "an older version was not replaced"
cmp -s "$WORK/newer.dll" "$apps/newer/lib.dll" || fail "a newer version was replaced"
[ "$(cat "$apps/plain/lib.dll")" = "no version data" ] || fail "a file without version data was replaced"
[ "$(reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.kvt' Application)" = mark.exe ] ||
  fail "the association question did not say yes"
[ -f "$apps/bin/started.txt" ] || fail "the task program did not run"

# The uninstall entry: the values the list of programs shows, after the seven of every entry.
# Its size counts every file of the product package: the product's, the uninstaller and uninstall.dat.
rm -rf "$WORK/full-data" && "$PACK" extract "$WORK/full.exe" "$WORK/full-data" >/dev/null
product_bytes=$("$PACK" list "$WORK/full-data/setup.pck" | awk -F'\t' '$1 == "F" { n += $2 } END { print n }')
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\{0B4E6A3C-2D71-4F0E-8C55-7A9D1E3F6B20}'
for pair in "DisplayVersion=3.0.1" "InstallLocation=C:\\Program Files (x86)\\Korrivant Unattended\\" \
  "EstimatedSize=0x$(printf %x $(( (product_bytes + 1023) / 1024 )))" \
  "NoModify=0x1" "NoRepair=0x1" "DisplayName=Unattended Product  3.0.1"; do
  [ "$(reg_value "$key" "${pair%%=*}")" = "${pair#*=}" ] || fail "${pair%%=*}: '$(reg_value "$key" "${pair%%=*}")'"
done
WINEDEBUG=-all wine reg query "$key" /v EstimatedSize | grep -q REG_DWORD || fail "EstimatedSize is no DWORD"

# The log: appended to what was there, one line per step, the exit code last.
lines=$(tr -d '\r' <"$log")
[ "$(head -n 1 <<<"$lines")" = "an earlier run" ] || fail "the log was not appended to"
dir='C:\\Program Files \(x86\)\\Korrivant Unattended\\'
stamp='^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}  '
for line in "Korrivant Setup started: .*full.exe.*/Q.*/N.*/L:.*" "setup package read, entries: 3" \
  "file written: ${dir}app.txt" "file written: ${dir}bin\\\\mark.exe" \
  "task 1: 5\|lib.dll\|lib.dll\|%ProgDir%older\\\\" "file replaced: ${dir}older\\\\lib.dll" \
  "file kept, the setup's file is not newer: ${dir}newer\\\\lib.dll" \
  "file kept, the setup's file is not newer: ${dir}plain\\\\lib.dll" \
  "file association: .kvt opens with ${dir}bin\\\\mark.exe" \
  "registry value written: HKEY_CURRENT_USER\\\\Software\\\\Korrivant Unattended Folder = \"${dir}\"" \
  "link created: .*Unattended Viewer.lnk -> ${dir}bin\\\\mark.exe" \
  "program ended with exit code 0: ${dir}bin\\\\mark.exe" \
  "registry value written: HKEY_LOCAL_MACHINE.*EstimatedSize = [0-9]+" \
  "uninstaller data written: ${dir}uninstall.dat" \
  "Windows must restart to finish the installation" "setup ended with exit code 3010"; do
  grep -Eq "${stamp}${line}$" <<<"$lines" || fail "no log line '$line' in: $lines"
done
for i in 1 2 3 4 5 6 7; do grep -Eq "${stamp}task $i: " <<<"$lines" || fail "task $i is not in the log"; done
tail -n 1 <<<"$lines" | grep -q "setup ended with exit code 3010$" || fail "the exit code is not the last line"

# A running product ends the run with 9 before anything is installed.
mkdir -p "$WORK/running"
crlf "$WORK/running/setup.ini" <<'INI'
[Info]
Titel = Unattended Running
[Settings]
ProgExe = app.txt
DefaultDir = %ProgramFiles%Korrivant Unattended\running
[Task]
MutexString = KorrivantUnattendedTestMutex
INI
"$PACK" setup "$WORK/running" --stub "$STUB" --product "$product" -o "$WORK/running.exe" >/dev/null || fail "building running"
cp "$WINDOWS_BUILD/tests/hold_program.exe" "$WORK/held.exe"
wine "$WORK/held.exe" "$(winpath "$WORK/stop")" KorrivantUnattendedTestMutex >/dev/null 2>&1 &
held_pid=$!
for i in $(seq 1 300); do [ -e "$WORK/stop.held" ] && break; sleep 0.1; done
[ -e "$WORK/stop.held" ] || fail "the stand-in product did not start"
before=$(temp_listing)
run_unattended "$WORK/running.exe" /Q /N
touch "$WORK/stop"; wait "$held_pid" || true
[ "$status" = 9 ] || fail "a running product: exit code $status"
[ ! -e "$apps/running" ] || fail "a running product was installed over"
[ "$(temp_listing)" = "$before" ] || fail "a temporary folder was left: $(temp_listing)"

# A program folder that needs administrator rights (the test variant has none): 7, nothing left.
mkdir -p "$WORK/logon"
crlf "$WORK/logon/setup.ini" <<'INI'
[Info]
Titel = Unattended Logon
[Settings]
ProgExe = app.txt
DefaultDir = %ProgramFiles%Korrivant Unattended\logon
INI
"$PACK" setup "$WORK/logon" --stub "$TEST_ACCOUNT_STUB" --product "$product" -o "$WORK/logon.exe" >/dev/null ||
  fail "building logon"
blocker="$WINEPREFIX/drive_c/korrivant-unattended"
rm -rf "$blocker" && printf 'in the way' > "$blocker"
run_unattended "$WORK/logon.exe" /Q /N "/P:C:\\korrivant-unattended\\Product" "/L:$(winpath "$WORK/logon.log")"
rm -f "$blocker"
[ "$status" = 7 ] || fail "a needed logon: exit code $status"
# A failure is logged with the system's words and number for it.
grep -q "administrator rights needed" "$WORK/logon.log" || fail "the log names no needed logon: $(cat "$WORK/logon.log")"
grep -Eq "file not written: C:.korrivant-unattended.Product.app.txt: .+ \([0-9]+\)" "$WORK/logon.log" ||
  fail "the log names no failure: $(cat "$WORK/logon.log")"

# Two languages, none the user's: the first is taken; a missing BeforeSetup program: 3.
mkdir -p "$WORK/broken"
crlf "$WORK/broken/setup.ini" <<'INI'
[Info]
Titel = Unattended Broken
[Settings]
Language = german.lng#7|french.lng#12|
ProgExe = app.txt
DefaultDir = %ProgramFiles%Korrivant Unattended\broken
[UserTask]
BeforeSetup = missing.exe
INI
# Faults on purpose (language files and a BeforeSetup program that are not there): built unchecked.
"$PACK" setup "$WORK/broken" --no-check --stub "$STUB" --product "$product" -o "$WORK/broken.exe" >/dev/null ||
  fail "building broken"
run_unattended "$WORK/broken.exe" /Q /N "/L:$(winpath "$WORK/broken.log")"
[ "$status" = 3 ] || fail "a missing BeforeSetup program: exit code $status"
grep -q "language file: german.lng" "$WORK/broken.log" || fail "the first language was not taken: $(cat "$WORK/broken.log")"
[ ! -e "$apps/broken" ] || fail "a broken setup installed"

# A run that is killed leaves the lines it wrote: this one is killed while it waits for its
# BeforeSetup program.
mkdir -p "$WORK/killed"
cp "$WINDOWS_BUILD/tests/mark_program.exe" "$WORK/killed/waiting.exe"
crlf "$WORK/killed/setup.ini" <<INI
[Info]
Titel = Unattended Killed
[Settings]
ProgExe = app.txt
DefaultDir = %ProgramFiles%Korrivant Unattended\killed
[UserTask]
BeforeSetup = waiting.exe
BeforeParam = $(winpath "$WORK/waiting.txt") hold
INI
"$PACK" setup "$WORK/killed" --stub "$STUB" --product "$product" -o "$WORK/killed.exe" >/dev/null || fail "building killed"
wine "$WORK/killed.exe" /Q /N "/L:$(winpath "$WORK/killed.log")" >/dev/null 2>&1 &
killed_pid=$!
for i in $(seq 1 300); do [ -s "$WORK/waiting.txt" ] && break; sleep 0.1; done
[ -s "$WORK/waiting.txt" ] || fail "BeforeSetup did not start"
wine taskkill /f /im killed.exe >/dev/null 2>&1 || fail "the setup could not be killed"
wine taskkill /f /im waiting.exe >/dev/null 2>&1 || true
wait "$killed_pid" || true
grep -q "program started: .*waiting.exe$" <(tr -d '\r' <"$WORK/killed.log") ||
  fail "the killed run's log does not say what it waited for: $(cat "$WORK/killed.log")"
! grep -q "setup ended" "$WORK/killed.log" || fail "the run was not killed: $(cat "$WORK/killed.log")"

# /? with /N shows nothing and ends with 0; without /N it lists the switches.
run_unattended "$WORK/broken.exe" /? /N
[ "$status" = 0 ] || fail "/? /N: exit code $status"
wine "$WORK/broken.exe" /? >/dev/null 2>&1 &
help_pid=$!
ui wait " Korrivant Setup" || fail "/? showed no list"
ui statics " Korrivant Setup" | tr -d '\r' | grep -q "/L:file" || fail "/? text: $(ui statics " Korrivant Setup")"
screenshot " Korrivant Setup" command-line-switches || fail "no screenshot"
ui click " Korrivant Setup" 1
set +e; wait "$help_pid"; status=$?; set -e
[ "$status" = 0 ] || fail "/?: exit code $status"
rm -rf "$apps"
pass
