#!/usr/bin/env bash
# A quiet installation (/Q) of a setup built with the builder, checked as an administrator would:
# files and times in the program folder, shortcuts, the uninstall entry, uninstall.dat, the
# script, the setup's own programs, the temporary folder gone, and the exit code.
source "$(dirname "$0")/lib.sh"
mark="$WINDOWS_BUILD/tests/mark_program.exe"
guid="{6F1C2D3E-0A4B-4C5D-8E9F-A0B1C2D3E4F5}"
marks=$WORK/marks && mkdir -p "$marks"

# The product.
product=$WORK/product && mkdir -p "$product/docs"
cp "$mark" "$product/viewer.exe"
printf 'read me\r\n' > "$product/readme.txt"
printf 'help' > "$product/docs/help.chm"
touch -d '2024-02-03 04:05:06 UTC' "$product/readme.txt"
crlf "$product/uninstall.dat" <<'INI'
[Settings]
ProgName = Viewer
[Files]
F0001 = viewer.exe
INI

# The setup data.
data=$WORK/data && mkdir -p "$data"
cp "$mark" "$data/before.exe"
cp "$mark" "$data/after.exe"
crlf "$data/setup.ini" <<INI
[Info]
Titel = Korrivant Viewer
Version = 1.2
GUID = $guid
Web = https://example.org/viewer
[Settings]
Language = english.lng#9|
ProgExe = viewer.exe
DefaultDir = %ProgramFiles%Korrivant\\Viewer
[StartMenue]
DefaultDir = Korrivant Viewer
ProgLink = Viewer
Help = docs\\help.chm
URL = https://example.org/
Unistall = 1
[Task]
Desktop = 1
ProgParameter = /fast
StartMenu = 1
ScriptFile = setup.vbs
[UserTask]
BeforeSetup = before.exe
BeforeParam = $(winpath "$marks/before.txt")
AfterSetup = after.exe
AfterParam = $(winpath "$marks/after.txt")
INI
crlf "$data/english.lng" <<'INI'
[Uninstaller]
Titel = Remove the Viewer
INI
printf 'updater texts' > "$data/english.upd"
printf 'other language' > "$data/german.upd"
crlf "$data/setup.vbs" <<'VBS'
Set fs = CreateObject("Scripting.FileSystemObject")
Set f = fs.CreateTextFile(krProgDir & "script.txt", True)
f.Write krProgDir & "|" & krSetupDir & "|" & krStartMenuDir & "|" & krGUID
f.Close
VBS

"$PACK" setup "$data" --stub "$STUB" --product "$product" -o "$WORK/setup.exe" >/dev/null || fail "the builder failed"

before=$(temp_listing)
run_setup "$WORK/setup.exe" /Q
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(temp_listing)" = "$before" ] || fail "the temporary folder was left behind"

user=$(wine_user_dir)
app="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant/Viewer"
[ -d "$app" ] || fail "no program folder: $(ls "$WINEPREFIX/drive_c/Program Files (x86)")"
cmp -s "$app/viewer.exe" "$product/viewer.exe" || fail "viewer.exe differs"
cmp -s "$app/docs/help.chm" "$product/docs/help.chm" || fail "docs/help.chm differs"
[ "$(stat -c %Y "$app/readme.txt")" = "$(stat -c %Y "$product/readme.txt")" ] || fail "readme.txt lost its time"
windir='C:\Program Files (x86)\Korrivant\Viewer\'

# The internet updater gets the texts of the chosen language.
[ "$(cat "$app/krIUpd/deZEraduvo.lng")" = "updater texts" ] || fail "updater language file"

# The setup's own programs: run in the temporary folder, with the environment they are promised.
IFS='|' read -r ran folder install_dir exe_dir tmp_dir args < <(tr -d '\r' < "$marks/before.txt")
[ "$ran" = ran ] || fail "BeforeSetup did not run"
[ "$install_dir" = "" ] || fail "InstallDir was set before the installation: $install_dir"
[ "$exe_dir" = "$(winpath "$WORK")\\" ] || fail "SetupExeDir: $exe_dir"
[ "$folder\\" = "$tmp_dir" ] || fail "BeforeSetup ran in $folder, not in $tmp_dir"
IFS='|' read -r ran folder install_dir exe_dir tmp_dir args < <(tr -d '\r' < "$marks/after.txt")
[ "$ran" = ran ] && [ "$install_dir" = "$windir" ] || fail "AfterSetup: $(cat "$marks/after.txt")"

# Shortcuts, read independently of Wine.
desktop_link="$user/Desktop/Viewer.lnk"
[ -f "$desktop_link" ] || fail "no desktop shortcut"
[ "$(lnk_field "$desktop_link" 'Local path')" = "${windir}viewer.exe" ] || fail "desktop target: $(lnkinfo "$desktop_link")"
[ "$(lnk_field "$desktop_link" 'Working directory')" = "$windir" ] || fail "desktop working folder"
[ "$(lnk_field "$desktop_link" 'Command line arguments')" = "/fast" ] || fail "desktop arguments"
[ "$(lnk_field "$desktop_link" 'Icon location')" = "${windir}viewer.exe" ] || fail "desktop icon"
menu="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Korrivant Viewer"
for link in Viewer Help Homepage Uninstall; do
  [ -f "$menu/$link.lnk" ] || fail "no start-menu link $link: $(ls "$menu" 2>&1)"
done
[ ! -e "$menu/InternetUpdater.lnk" ] || fail "an updater link nobody asked for"
[ "$(lnk_field "$menu/Help.lnk" 'Local path')" = "${windir}docs\help.chm" ] || fail "help link: $(lnkinfo "$menu/Help.lnk")"
[ "$(lnk_field "$menu/Viewer.lnk" 'Command line arguments')" = "/fast" ] || fail "program link arguments"
[ "$(lnk_field "$menu/Homepage.lnk" 'Icon location')" = 'C:\WINDOWS\system32\url.dll' ] || fail "web link icon: $(lnkinfo "$menu/Homepage.lnk")"

# The uninstall entry (32-bit view: Wow6432Node on 64-bit Windows).
key="HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$guid"
[ "$(reg_value "$key" DisplayName)" = "Korrivant Viewer  1.2" ] || fail "DisplayName: $(reg_value "$key" DisplayName)"
[ "$(reg_value "$key" UninstallString)" = "\"${windir}uninstall.exe\"" ] || fail "UninstallString: $(reg_value "$key" UninstallString)"
[ "$(reg_value "$key" QuietUninstallString)" = "\"${windir}uninstall.exe\" /Q" ] ||
  fail "QuietUninstallString: $(reg_value "$key" QuietUninstallString)"
[ "$(reg_value "$key" URLInfoAbout)" = "https://example.org/viewer" ] || fail "URLInfoAbout: $(reg_value "$key" URLInfoAbout)"

# uninstall.dat: the builder's groups kept, the installer's added.
dat=$(tr -d '\r' < "$app/uninstall.dat")
grep -qx 'ProgName = Viewer' <<<"$dat" || fail "the builder's key was lost"
grep -qx 'F0001 = viewer.exe' <<<"$dat" || fail "the Files group was lost"
grep -qxF "ProgDir = $windir" <<<"$dat" || fail "ProgDir: $dat"
grep -qxF "DesktopIcon = C:\\users\\$(basename "$user")\\Desktop\\Viewer.lnk" <<<"$dat" || fail "DesktopIcon: $dat"
grep -qx 'Titel = Remove the Viewer' <<<"$dat" || fail "the language file's text is not used: $dat"
grep -qx 'Number = 0' <<<"$dat" || fail "UserTask Number: $dat"

# The script saw the four constants exactly.
script=$(cat "$app/script.txt")
IFS='|' read -r prog_dir setup_dir menu_dir script_guid <<<"$script"
[ "$prog_dir" = "$windir" ] && [ "$script_guid" = "$guid" ] || fail "script constants: $script"
[[ "$setup_dir" == *'\{'*'}\' ]] || fail "script setup folder: $setup_dir"
[[ "$menu_dir" == *'\Programs\Korrivant Viewer\' ]] || fail "script start-menu folder: $menu_dir"

# Without ProgLink the links and the uninstall entry are named after the product's program (its
# file name up to the first "."), and uninstall.dat names the same files.
guid2="{7A8B9C0D-1E2F-4A3B-8C4D-5E6F7A8B9C0D}"
data2=$WORK/data2 && mkdir -p "$data2"
crlf "$data2/setup.ini" <<INI
[Info]
Titel = Korrivant Unnamed
GUID = $guid2
[Settings]
ProgExe = docs\\help.chm
DefaultDir = %ProgramFiles%Korrivant\\Unnamed
[StartMenue]
DefaultDir = Korrivant Unnamed
ProgLink =
[Task]
Desktop = 1
StartMenu = 1
INI
"$PACK" setup "$data2" --stub "$STUB" --product "$product" -o "$WORK/unnamed.exe" >/dev/null || fail "the builder failed"
run_setup "$WORK/unnamed.exe" /Q
[ "$status" -eq 0 ] || fail "unnamed: exit status $status"
menu2="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Korrivant Unnamed"
[ -f "$user/Desktop/help.lnk" ] && [ -f "$menu2/help.lnk" ] || fail "links not named after ProgExe: $(ls "$menu2" 2>&1)"
[ ! -e "$user/Desktop/.lnk" ] && [ ! -e "$menu2/.lnk" ] || fail "a link named .lnk"
dat2=$(tr -d '\r' < "$WINEPREFIX/drive_c/Program Files (x86)/Korrivant/Unnamed/uninstall.dat")
grep -qx 'ProgLink = help' <<<"$dat2" || fail "ProgLink: $dat2"
grep -qxF "DesktopIcon = C:\\users\\$(basename "$user")\\Desktop\\help.lnk" <<<"$dat2" || fail "DesktopIcon: $dat2"
grep -qx 'Program = C:\\users\\.*\\Korrivant Unnamed\\help.lnk' <<<"$dat2" || fail "Program link: $dat2"
key2="HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$guid2"
[ "$(reg_value "$key2" DisplayName)" = "Korrivant Unnamed  " ] || fail "uninstall entry: $(reg_value "$key2" DisplayName)"
pass
