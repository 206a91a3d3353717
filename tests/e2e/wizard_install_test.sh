#!/usr/bin/env bash
# The wizard's installation under Xvfb, without licence or information: the walk 1 -> 3 -> 5 and
# back, Install with the progress list line by line while clicks are dropped (a replace question
# holds the installation), the files, shortcuts, installation record and uninstall data, the
# WhileSetup program stopped by Finish, the product started from the ticked box, and the log.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wizard_lib.sh"
start_display
make_product
printf 'old notes' > "$product/notes.txt"
make_data <<INI
WhileSetup = while.exe
WhileParam = $(winpath "$WORK/marks/while.txt") hold
Number = 1
Task1 = 5|notes.txt|new_notes.txt|%ProgDir%
INI
cp "$mark" "$data/while.exe"
printf 'new notes' > "$data/new_notes.txt"
sed -i 's/^\[Task\]\r$/[Task]\r\nScriptFile = setup.vbs\r/' "$data/setup.ini"
crlf "$data/setup.vbs" <<'VBS'
Set fs = CreateObject("Scripting.FileSystemObject")
Set f = fs.CreateTextFile(krProgDir & "script.txt", True)
f.Write krProgDir
f.Close
VBS
build_setup
user=$(wine_user_dir)
rm -f "$user/Desktop/Viewer.lnk"
start_setup "/L:$(winpath "$WORK/wizard.log")"
for _ in 1 2 3 4 5 6 7 8 9 10; do [ -s "$marks/while.txt" ] && break; sleep 0.5; done
[ "$(cut -d'|' -f1 "$marks/while.txt")" = ran ] || fail "WhileSetup did not start beside the wizard"

# Neither document: Next goes 1 -> 3 -> 5, Back 5 -> 3 -> 1.
for expected in 16 31; do ui press "$title" 6; visible $expected || fail "Next did not reach panel $expected"; done
for expected in 16 26; do ui press "$title" 5; visible $expected || fail "Back did not reach panel $expected"; done
ui press "$title" 6
visible 12 && fail "an empty licence page was shown"
[ "$(text 17)" = "Setup Settings" ] || fail "header of the settings page: '$(text 17)'"
ui press "$title" 6
ui press "$title" 8 || fail "no Install button"

# The replace question holds the installation: the page shows its installing state, and a click
# on Cancel changes nothing.
question=" Copy File  'new_notes.txt'"
ui wait "$question" 60000 || fail "no replace question during the installation"
[ "$(ui enabled "$title" | tr -d '\r')" = 0 ] || fail "the wizard takes input during the question"
visible 37 || fail "no progress bar while installing"
for id in 33 5 8 9; do visible $id && fail "control $id shown while installing"; done
screenshot "$title" wizard-6-installing || fail "no screenshot"
ui click "$title" 7
ui click "$question" 59
ui gone "$question" || fail "the question stayed"
for _ in $(seq 1 100); do visible 9 && break; sleep 0.2; done
visible 9 || fail "no Finish button after the installation"
visible 7 && fail "Cancel still shown after the installation"
[ -e "$marks/after.txt" ] && fail "AfterSetup ran before the wizard ended"

# The finished page: the progress list line by line, the run-program box ticked from StartProg.
# The author line begins with the copyright sign, byte 0xA9 of the ANSI code page.
expected_lines=$(printf '%s\n' "[Korrivant Viewer  -  Version 1.2   (2026-12-01)]" $'[\xa9 Ann Example   ( ann@example.org )]' "[]" \
  "[Copy Program Files   -->   *** Completed ***]" "[]" "[Create Desktop Icon]" "[Create Startmenu Shortcuts]" \
  "[Create additional Links]")
actual_lines=$(items 35)
[ "$actual_lines" = "$expected_lines" ] || fail "progress list: $(diff <(echo "$expected_lines") <(echo "$actual_lines"))"
[ "$(text 34)" = "Installation completed" ] || fail "status line: '$(text 34)'"
[ "$(state 36)" = "1 1 1" ] || fail "run-program box: $(state 36)"
visible 37 && fail "the progress bar stayed"
screenshot "$title" wizard-7-finished || fail "no screenshot"
ui press "$title" 9
setup_ended

# The product and what came with it.
windir='C:\Program Files (x86)\Korrivant\Viewer\'
cmp -s "$program_folder/viewer.exe" "$product/viewer.exe" || fail "viewer.exe not installed"
[ "$(cat "$program_folder/notes.txt")" = "new notes" ] || fail "Yes in the question did not replace notes.txt"
[ "$(cat "$program_folder/script.txt")" = "$windir" ] || fail "the setup script did not run"
[ "$(lnk_field "$user/Desktop/Viewer.lnk" 'Local path')" = "${windir}viewer.exe" ] || fail "desktop shortcut"
menu="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Korrivant Viewer"
[ "$(lnk_field "$menu/Viewer.lnk" 'Local path')" = "${windir}viewer.exe" ] || fail "start-menu link: $(ls "$menu" 2>&1)"
record="HKCU\\Software\\Korrivant\\$guid"
[ "$(reg_value "$record" InstallDir)|$(reg_value "$record" StartMenu)|$(reg_value "$record" DesktopIcon)" = \
  "${windir}|Korrivant Viewer\\|1" ] || fail "installation record: $(WINEDEBUG=-all wine reg query "$record" 2>&1)"
uninstall="HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$guid"
# The wizard writes the uninstall entry too, as the quiet path does.
[ "$(reg_value "$uninstall" DisplayName)" = "Korrivant Viewer  1.2" ] || fail "no uninstall entry from the wizard"
[ "$(reg_value "$uninstall" UninstallString)" = "\"${windir}uninstall.exe\"" ] || fail "UninstallString of the wizard"
[ "$(reg_value "$uninstall" QuietUninstallString)" = "\"${windir}uninstall.exe\" /Q" ] || fail "QuietUninstallString"
WINEDEBUG=-all wine reg delete "$uninstall" /f >/dev/null 2>&1
dat=$(tr -d '\r' < "$program_folder/uninstall.dat")
grep -qxF "ProgDir = $windir" <<<"$dat" || fail "uninstall.dat: $dat"
grep -qxF "DesktopIcon = C:\\users\\$(basename "$user")\\Desktop\\Viewer.lnk" <<<"$dat" || fail "uninstall.dat: $dat"

# The wizard's run logs as the quiet one does, up to its exit code.
log=$(tr -d '\r' <"$WORK/wizard.log")
for line in "file written: ${windir}viewer.exe" "file replaced: ${windir}notes.txt" \
  "link created: C:\\users\\$(basename "$user")\\Desktop\\Viewer.lnk -> ${windir}viewer.exe" \
  "script run: " "uninstaller data written: ${windir}uninstall.dat" "setup ended with exit code 0"; do
  grep -qF "  $line" <<<"$log" || fail "no log line '$line' in: $log"
done

# Finish stopped WhileSetup; AfterSetup ran; the ticked box started the product in its folder.
runs_in_prefix 'while\.exe' && fail "WhileSetup still runs after Finish"
IFS='|' read -r ran _ install_dir _ < <(tr -d '\r' < "$marks/after.txt")
[ "$ran|$install_dir" = "ran|$windir" ] || fail "AfterSetup: $(cat "$marks/after.txt")"
for _ in $(seq 1 50); do [ -s "$program_folder/started.txt" ] && break; sleep 0.2; done
IFS='|' read -r ran folder _ < <(tr -d '\r' < "$program_folder/started.txt")
[ "$ran|$folder\\" = "ran|$windir" ] || fail "the product was not started in its folder: $(cat "$program_folder/started.txt" 2>&1)"
pass
