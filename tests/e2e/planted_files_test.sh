#!/usr/bin/env bash
# Files planted where a setup program is started (a downloads folder) and in the temporary folder,
# under the names of the system's libraries and programs, are never used: the wizard (with a click
# on the web link, which starts the system's rundll32 and not a RunDll32.exe beside the setup),
# the quiet installation and the uninstaller's copy in the temporary folder load none of the
# planted libraries. A symbolic link as the /L file (a Unix link standing in for a Windows link)
# leaves what it points at untouched, and the run goes on without a log.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wizard_lib.sh"
start_display
# Wine prefers its own libraries; "n,b" makes it look for these by Windows' search order first,
# so that a planted one is found wherever Windows would find it. Not version.dll: Wine's own
# user32 imports it, so under Wine a version.dll beside any program is loaded with user32 before
# the program's first instruction (Windows loads user32 as a known DLL, with what it imports from
# the system folder); the installer loads version.dll as it loads riched20.dll.
planted_names="uxtheme riched20 riched32"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;${planted_names// /,}=n,b"
temp=$(wine_temp_dir)
[ -n "$temp" ] || fail "no temporary folder in the prefix"
plant() { local name; for name in $planted_names; do cp "$WINDOWS_BUILD/tests/planted_library.dll" "$1/$name.dll"; done; }
unplant() { local name; for name in $planted_names; do rm -f "$temp/$name.dll"; done; rm -f "$temp/planted.txt"; }
trap 'unplant; kill $XVFB_PID 2>/dev/null' EXIT
# No planted library was loaded: FOLDER WHEN.
none_loaded() { [ ! -e "$1/planted.txt" ] || fail "$2: $(tr -d '\r' <"$1/planted.txt")"; }

make_product
make_data </dev/null
build_setup
plant "$WORK"
plant "$temp"
cp "$mark" "$WORK/RunDll32.exe"

# The wizard, started from the setup's folder: a click on the web link starts the system's
# rundll32 by its full path. The planted RunDll32.exe would write "url.dll,FileProtocolHandler"
# (its first argument) into its working folder.
(cd "$WORK" && start_setup "/L:$(winpath "$WORK/wizard.log")")
ui click "$title" 4
for _ in $(seq 1 50); do grep -q 'program started: ' "$WORK/wizard.log" && break; sleep 0.2; done
started=$(grep 'program started: ' "$WORK/wizard.log" | tr -d '\r' | sed 's/.*program started: //')
[ "${started,,}" = 'c:\windows\system32\rundll32.exe' ] || fail "the web link started '$started'"
ui close "$title"
ui gone "$title" 20000 || fail "the wizard stayed open"
wineserver -w
[ -z "$(find "$WORK" "$WINEPREFIX/drive_c/windows/system32" "$WINEPREFIX/drive_c/windows/syswow64" -maxdepth 1 \
  -iname 'url.dll,*')" ] || fail "the RunDll32.exe beside the setup program ran"
none_loaded "$WORK" "the wizard loaded a library from beside the setup program"
none_loaded "$temp" "the wizard loaded a library from the temporary folder"

# The quiet installation with a log that is a link to another file.
printf 'not a log\n' >"$WORK/other.txt"
ln -s other.txt "$WORK/setup.log"
run_setup "$WORK/setup.exe" /Q "/L:$(winpath "$WORK/setup.log")"
[ "$status" -eq 0 ] || fail "exit status $status with a link as the log"
[ -f "$program_folder/viewer.exe" ] || fail "nothing installed with a link as the log"
[ -s "$marks/after.txt" ] || fail "the run did not go on to AfterSetup with a link as the log"
[ "$(cat "$WORK/other.txt")" = 'not a log' ] || fail "the log went into the link's target: $(cat "$WORK/other.txt")"
[ -L "$WORK/setup.log" ] || fail "the link was replaced"
none_loaded "$WORK" "/Q loaded a library from beside the setup program"
none_loaded "$temp" "/Q loaded a library from the temporary folder"

# The uninstaller, from the program folder, works from its copy in the temporary folder.
plant "$program_folder"
run_setup "$program_folder/uninstall.exe" /Q
[ "$status" -eq 0 ] || fail "the uninstaller ended with $status"
[ -e "$program_folder/viewer.exe" ] && fail "the uninstaller removed nothing"
none_loaded "$program_folder" "the uninstaller loaded a library from its folder"
none_loaded "$temp" "the uninstaller's copy loaded a library from the temporary folder"
rm -rf "$program_folder"
pass
