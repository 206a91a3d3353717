#!/usr/bin/env bash
# Links are removed, never followed: the setup's temporary folder replaced by a link while the
# wizard is open, and a folder of the program folder replaced by a link before the next
# installation and the uninstaller run, leave their targets whole. (A Unix symbolic link stands
# in for a junction: Wine shows it as a reparse point.)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wizard_lib.sh"
start_display
make_product
mkdir -p "$product/data" && printf 'product data' > "$product/data/a.txt"
make_data </dev/null
build_setup
victim=$WORK/victim && mkdir -p "$victim" && printf 'keep me' > "$victim/a.txt" && printf 'keep me too' > "$victim/b.txt"
intact() { [ "$(cat "$victim/a.txt")|$(cat "$victim/b.txt")" = "keep me|keep me too" ]; }

# The wizard is open: its temporary folder becomes a link to the victim's folder; Cancel.
before=$(temp_listing)
start_setup
temp=$(wine_temp_dir)
run_folder=$(comm -13 <(echo "$before") <(temp_listing) | head -n 1)
[ -n "$run_folder" ] || fail "no temporary folder of the wizard"
mv "$temp/$run_folder" "$WORK/moved-aside"
ln -s "$victim" "$temp/$run_folder"
ui press "$title" 7
ui gone "$title" 20000 || fail "Cancel did not end the wizard"
wait "$setup_pid" || true
intact || fail "removing the temporary folder followed its link: $(ls -la "$victim")"
rm -f "$temp/$run_folder"

# Installed quietly; then the product's data folder becomes a link to the victim's folder, whose
# a.txt the product holds too (data\a.txt, also in the uninstaller's file list).
run_setup "$WORK/setup.exe" /Q
[ "$status" = 0 ] && [ -f "$program_folder/data/a.txt" ] || fail "the quiet installation failed ($status)"
rm -rf "$program_folder/data" && ln -s "$victim" "$program_folder/data"
# Installed again over it: nothing is written behind the link, the files are undone and the run
# ends with "a product file could not be written".
run_setup "$WORK/setup.exe" /Q
[ "$status" = 4 ] || fail "an installation through a link ended with $status"
intact || fail "the installation wrote through a link: $(ls -la "$victim")"
[ -f "$program_folder/viewer.exe" ] || fail "the undo lost the installed program"
run_setup "$program_folder/uninstall.exe" /Q
intact || fail "the uninstaller followed a link out of the program folder: $(ls -la "$victim")"
# On Windows the link itself goes; Wine cannot remove a Unix link, which then stays and is reported.
[ "$status" = 0 ] || [ "$status" = 4 ] || fail "the uninstaller ended with $status"
[ -e "$program_folder/viewer.exe" ] && fail "the product's own files stayed"
rm -rf "$program_folder" "$WORK/moved-aside"
WINEDEBUG=-all wine reg delete "HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$guid" /f >/dev/null 2>&1 || true
WINEDEBUG=-all wine reg delete "HKCU\\Software\\Korrivant\\$guid" /f >/dev/null 2>&1 || true
pass
