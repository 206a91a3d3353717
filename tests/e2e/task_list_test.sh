#!/usr/bin/env bash
# A quiet installation whose task list uses every kind, in German: shortcuts in the three folders
# and web links, copies over existing files answered Yes and No in the replace question, a new
# copy, registry values under the three roots, settings values in a new file, an existing file and
# its top region, programs run one after the other, a library registered in a folder with blanks,
# associations without a question and with one answered Yes and No; then what a user finds, and
# the task records in uninstall.dat in task order.
source "$(dirname "$0")/lib.sh"
start_display
probes=$WINDOWS_BUILD/tests
guid="{0D5E7C1A-7A2B-4F3C-9D8E-1F2A3B4C5D6E}"
user=$(wine_user_dir)
app="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant/Tasks"
windir='C:\Program Files (x86)\Korrivant\Tasks\'
desktop="$user/Desktop"
startup="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/StartUp"
menu="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Korrivant Tasks"
cleanup() {
  rm -f "$desktop/Task Desktop.lnk" "$desktop/Task Web.lnk" "$startup/Task Startup.lnk"
  rm -rf "$app" "$menu"
  for key in 'HKCU\Software\KorrivantTaskE2E' 'HKLM\Software\KorrivantTaskE2E' 'HKCR\KorrivantTaskE2E.Class' \
    'HKCR\.kvw' 'HKCR\.kva' 'HKCR\.kvn' 'HKCR\kvw_auto_file' 'HKCR\kva_auto_file' 'HKCR\Applications\viewer.exe' \
    'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.kvw' \
    'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.kva' \
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$guid"; do
    WINEDEBUG=-all wine reg delete "$key" /f >/dev/null 2>&1 || true
  done
}
cleanup
trap 'cleanup; kill $XVFB_PID 2>/dev/null' EXIT

# The product: the program, two programs that note the order they ran in, the library to register,
# and the files the task list copies over.
product=$WORK/product && mkdir -p "$product/bin" "$product/lib"
cp "$WINDOWS_BUILD/tests/mark_program.exe" "$product/viewer.exe"
cp "$probes/order_probe.exe" "$product/bin/slow_probe.exe"
cp "$probes/order_probe.exe" "$product/bin/fast_probe.exe"
cp "$probes/register_probe.dll" "$product/register_probe.dll"
printf 'a library without version data' >"$product/lib/lib.dll"
touch -d '2008-01-11 18:21:00 UTC' "$product/lib/lib.dll"
printf 'kept by the user\r\n' >"$product/keep.txt"
crlf "$product/existing.ini" <<'INI'
Top0 = a
[Main]
Key = v1
[Other]
X = 1
INI

data=$WORK/data && mkdir -p "$data"
cp "$probes/register_probe.dll" "$data/new_lib.dll"
printf 'offered instead\r\n' >"$data/keep_new.txt"
printf 'fresh payload\r\n' >"$data/payload.txt"
crlf "$data/german.lng" <<'INI'
[Requester]
RQ5_Titel = Dateityp verknuepfen
RQ5_Msg = Dateien '$Extension' mit dem Programm oeffnen?
[FileVersion]
Window = Datei kopieren
NotAvailable = --- fehlt ---
[Buttons]
Yes = Ja
No = Nein
INI
cp "$data/german.lng" "$data/english.lng"
crlf "$data/setup.ini" <<INI
[Info]
Titel = Korrivant Tasks
GUID = $guid
[Settings]
Language = english.lng#9|german.lng#7|
ProgExe = viewer.exe
DefaultDir = %ProgramFiles%Korrivant\\Tasks
[StartMenue]
DefaultDir = Korrivant Tasks
[Task]
Desktop = 0
StartMenu = 1
[UserTask]
Number = 22
Task1 = 0|Task Desktop|viewer.exe|-1||/desk
Task2 = 1|Tools\\Task Viewer|viewer.exe|0|viewer.exe|/menu
Task3 = 4|Task Startup.lnk|bin\\fast_probe.exe|-1|
Task4 = 2|Task Web|https://example.org/task|-1|
Task5 = 3|Task Menu Web|https://example.org/menu|-1|
Task6 = 5|lib.dll|new_lib.dll|%ProgDir%lib\\
Task7 = 5|keep.txt|keep_new.txt|%ProgDir%
Task8 = 5|fresh.txt|payload.txt|%ProgDir%data\\
Task9 = 6|2147483649|Software\\KorrivantTaskE2E|Path|%ProgDir%data
Task10 = 6|2147483650|Software\\KorrivantTaskE2E|Where|%InstallDir%
Task11 = 6|2147483648|KorrivantTaskE2E.Class|Name|classes root value
Task12 = 7|nothing
Task13 = 8|settings.ini|Paths|Lang|%LanguageID% at %ProgDir%
Task14 = 8|existing.ini|Main|Key|v2
Task15 = 8|existing.ini||Top|t
Task16 = 9|%ProgDir%bin\\|slow_probe.exe|0
Task17 = 9|%ProgDir%bin\\|fast_probe.exe|0
Task18 = 9|%ProgDir%|register_probe.dll|1
Task19 = 10|viewer.exe|kvw|Viewer document|0|viewer.exe|
Task20 = 10|viewer.exe|kva|Asked document|-1||1
Task22 = 10|viewer.exe|kvn|Refused document|-1||1
INI
"$PACK" setup "$data" --stub "$STUB" --product "$product" -o "$WORK/setup.exe" >/dev/null || fail "the builder failed"

LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 "$WINE_RUN" "$WORK/setup.exe" /Q >"$WORK/setup.out" 2>&1 &
setup_pid=$!
text() { ui text "$1" "$2" | tr -d '\r'; }
reg_default() { WINEDEBUG=-all wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *([^)]*) *REG_SZ *//p'; }

# The library: the file in place has no version data, the offered one has. Yes replaces it.
question=" Datei kopieren  'new_lib.dll'"
ui wait "$question" 60000 || fail "no replace question for the library"
[ "$(text "$question" 48)" = "$(date -d '2008-01-11 18:21:00 UTC' '+%Y-%m-%d  %H:%M')" ] ||
  fail "date of the file in place: '$(text "$question" 48)'"
[ "$(text "$question" 49)/$(text "$question" 50)" = "--- fehlt ---/--- fehlt ---" ] || fail "rows of the file in place"
[ "$(text "$question" 56)/$(text "$question" 58)" = "1.2.3.4/Registration probe" ] || fail "rows of the offered file"
language=$(text "$question" 57)
[ -n "$language" ] && [ "$language" != "--- fehlt ---" ] || fail "language of the offered file: '$language'"
[ "$(text "$question" 59)/$(text "$question" 60)" = "Ja/Nein" ] || fail "buttons"
screenshot "$question" replace-window-quiet || fail "no screenshot"
ui click "$question" 59
ui gone "$question" || fail "the question stayed after Yes"

# The text file: neither file has version data. No keeps the file in place.
question=" Datei kopieren  'keep_new.txt'"
ui wait "$question" || fail "no replace question for keep.txt"
for row in 48 56; do
  [[ "$(text "$question" $row)" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ \ [0-9]{2}:[0-9]{2}$ ]] ||
    fail "a file without version data shows no date in row $row: '$(text "$question" $row)'"
done
ui click "$question" 60

# The associations that ask: the question names the extension and ends in two blanks.
ask="Dateityp verknuepfen"
ui wait "$ask" || fail "no association question"
[ "$(ui statics "$ask" | tr -d '\r' | grep kva)" = "Dateien '*.kva' mit dem Programm oeffnen?  " ] ||
  fail "question text: '$(ui statics "$ask")'"
ui click "$ask" 6  # IDYES
# The next question has the same title: wait for its text.
for _ in $(seq 100); do ui statics "$ask" 2>/dev/null | grep -q "'\*\.kvn'" && break; sleep 0.2; done
ui statics "$ask" | grep -q "'\*\.kvn'" || fail "no second association question about kvn"
ui click "$ask" 7  # IDNO
wait $setup_pid || fail "exit status $?"

# Copies.
cmp -s "$app/lib/lib.dll" "$data/new_lib.dll" || fail "Yes did not replace lib.dll"
[ "$(cat "$app/keep.txt")" = $'kept by the user\r' ] || fail "No did not keep keep.txt"
cmp -s "$app/data/fresh.txt" "$data/payload.txt" || fail "fresh.txt was not copied"

# Shortcuts, read independently of Wine.
link="$desktop/Task Desktop.lnk"
[ "$(lnk_field "$link" 'Local path')/$(lnk_field "$link" 'Command line arguments')" = "${windir}viewer.exe//desk" ] ||
  fail "desktop task link: $(lnkinfo "$link" 2>&1)"
link="$menu/Tools/Task Viewer.lnk"
[ "$(lnk_field "$link" 'Local path')" = "${windir}viewer.exe" ] || fail "start-menu task link: $(lnkinfo "$link" 2>&1)"
[ "$(lnk_field "$link" 'Working directory')" = "$windir" ] || fail "start-menu task link folder"
[ "$(lnk_field "$link" 'Icon location')" = "${windir}viewer.exe" ] || fail "start-menu task link icon"
link="$startup/Task Startup.lnk"
[ "$(lnk_field "$link" 'Working directory')" = "${windir}bin\\" ] || fail "startup task link: $(lnkinfo "$link" 2>&1)"
for link in "$desktop/Task Web.lnk" "$menu/Task Menu Web.lnk"; do
  [ "$(lnk_field "$link" 'Icon location')" = 'C:\WINDOWS\system32\url.dll' ] || fail "web link icon: $(lnkinfo "$link" 2>&1)"
done

# Registry values of the three roots (the machine's in the 32-bit view).
[ "$(reg_value 'HKCU\Software\KorrivantTaskE2E' Path)" = "${windir}data" ] || fail "HKCU value"
[ "$(reg_value 'HKLM\Software\Wow6432Node\KorrivantTaskE2E' Where)" = "$windir" ] || fail "HKLM value"
[ "$(reg_value 'HKCR\KorrivantTaskE2E.Class' Name)" = "classes root value" ] || fail "HKCR value"

# Settings files.
[ "$(cat "$app/settings.ini")" = $'[Paths]\r\nLang = 7 at '"$windir"$'\r' ] || fail "new settings file: $(cat "$app/settings.ini")"
[ "$(cat "$app/existing.ini")" = $'Top0 = a\r\nTop = t\r\n[Main]\r\nKey = v2\r\n[Other]\r\nX = 1\r' ] ||
  fail "existing settings file: $(cat "$app/existing.ini")"

# Programs: each ended before the next began, each in its own folder; the library path holds blanks.
[ "$(cat "$app/bin/order.txt")" = $'slow_probe\r\nfast_probe\r' ] || fail "run order: $(cat "$app/bin/order.txt")"
[ "$(cat "$app/order.txt")" = $'register_probe\r' ] || fail "the library was not registered"

# Associations: kvw without a question (with its icon), kva after Yes, none for kvn after No.
[ "$(reg_default 'HKCR\.kvw')" = kvw_auto_file ] || fail "kvw: $(reg_default 'HKCR\.kvw')"
[ "$(reg_default 'HKCR\kvw_auto_file')" = "Viewer document" ] || fail "kvw type text"
[ "$(reg_default 'HKCR\kvw_auto_file\DefaultIcon')" = "${windir}viewer.exe,0" ] || fail "kvw icon"
[ "$(reg_default 'HKCR\Applications\viewer.exe\shell\open\command')" = "\"${windir}viewer.exe\" \"%1\"" ] ||
  fail "open command: $(reg_default 'HKCR\Applications\viewer.exe\shell\open\command')"
[ "$(reg_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.kva' Application)" = viewer.exe ] ||
  fail "kva was not associated"
WINEDEBUG=-all wine reg query 'HKCR\.kvn' >/dev/null 2>&1 && fail "kvn was associated after No"

# The records, in task order.
system=$(tr -d '\r' <"$app/uninstall.dat" | sed -n 's/^Task14 = 9|\([^|]*\)|.*/\1/p')
[[ "$system" =~ ^C:\\windows\\sys(tem32|wow64)\\$ ]] || fail "system folder in the records: '$system'"
winuser="C:\\users\\$(basename "$user")"
winmenu="$winuser\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Korrivant Tasks\\"
tr -d '\r' <"$app/uninstall.dat" | sed -n '/^\[UserTask\]$/,/^\[/p' | grep -v '^\[' >"$WORK/records.txt"
cat >"$WORK/expected.txt" <<EOF
Number = 16
Task1 = 0|$winuser\\Desktop\\Task Desktop.lnk
Task2 = 1|${winmenu}Tools\\Task Viewer.lnk
Task3 = 4|$winuser\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\StartUp\\Task Startup.lnk
Task4 = 2|$winuser\\Desktop\\Task Web.lnk
Task5 = 3|${winmenu}Task Menu Web.lnk
Task6 = 5|${windir}lib\\lib.dll
Task7 = 5|${windir}keep.txt
Task8 = 5|${windir}data\\fresh.txt
Task9 = 6|2147483649|Software\\KorrivantTaskE2E|Path
Task10 = 6|2147483650|Software\\KorrivantTaskE2E|Where
Task11 = 6|2147483648|KorrivantTaskE2E.Class|Name
Task12 = 9|$system|${windir}bin\\slow_probe.exe
Task13 = 9|$system|${windir}bin\\fast_probe.exe
Task14 = 9|$system|${windir}register_probe.dll
Task15 = 10|kvw|viewer.exe
Task16 = 10|kva|viewer.exe
EOF
diff "$WORK/expected.txt" "$WORK/records.txt" || fail "task records in uninstall.dat"
pass
