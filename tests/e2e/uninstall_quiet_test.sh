#!/usr/bin/env bash
# The uninstaller with /Q from the uninstall entry: a quiet installation of a setup using every
# task kind, start-menu and desktop links, an association, the updater's language file and the
# programs around the removal (BeforeUninst, AfterUninst), then uninstall.exe /Q as
# QuietUninstallString names it. Afterwards the prefix equals its snapshot
# from before the installation: files below drive_c and the registry keys the setup touched.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/uninstall_lib.sh"
rm -f "$WORK/before-uninst.txt" "$WORK/after-uninst.txt"
start_display
remove_everything
trap 'remove_everything; kill $XVFB_PID 2>/dev/null' EXIT
make_removable_setup </dev/null

snapshot "$WORK/before"
run_setup "$WORK/setup.exe" /Q
[ "$status" = 0 ] || fail "the installation ended with $status: $(cat "$WORK/wine.out")"

# What the builder and the installer left for the uninstaller.
[ -f "$app/uninstall.exe" ] || fail "no uninstall.exe in the program folder"
cmp -s "$app/uninstall.exe" "$WINDOWS_BUILD/src/korrivant-uninstall.exe" || fail "uninstall.exe is not the uninstaller"
dat=$(tr -d '\r' <"$app/uninstall.dat")
for line in 'ProgName = Korrivant Removable' 'Version = 2.5' 'F0001 = bin\probe.exe' 'F0005 = settings.ini' \
  'Task12 = 10|kvr|removable.exe' 'IUpdater = C:\users\'"$(basename "$user")"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Korrivant Removable\InternetUpdater.lnk'; do
  grep -qxF "$line" <<<"$dat" || fail "uninstall.dat lacks '$line': $dat"
done
[ -f "$app/krIUpd/deZEraduvo.lng" ] || fail "no updater language file"
[ -f "$menu/Tools/Removable Viewer.lnk" ] && [ -f "$desktop/Removable.lnk" ] || fail "links missing"
[ "$(reg_value 'HKCU\Software\KorrivantRemovable\Deep' Path)" = 'C:\Program Files (x86)\Korrivant\Removable\data' ] ||
  fail "registry task missing"
command=$(uninstall_string)
[ "$command" = '"C:\Program Files (x86)\Korrivant\Removable\uninstall.exe"' ] || fail "UninstallString: $command"
[ "$(quiet_uninstall_string)" = "$command /Q" ] || fail "QuietUninstallString: $(quiet_uninstall_string)"
# The library registered at installation wrote its mark into the program folder; that is the
# probe's doing, not the installation's.
rm -f "$app/order.txt"

uninstaller=$(unix_path_of "$command")
[ -f "$uninstaller" ] || fail "the UninstallString names no file: $uninstaller"
run_setup "$uninstaller" /Q
[ "$status" = 0 ] || fail "uninstall.exe /Q ended with $status: $(cat "$WORK/wine.out")"
sleep 1
snapshot "$WORK/after"
same_snapshot "$WORK/before" "$WORK/after" || fail "the prefix differs from before the installation"
# Nothing of the uninstaller is left in the temporary folder either.
leftovers=$(ls "$(wine_temp_dir)" | grep -i 'KorrivantUninstall' || true)
[ -z "$leftovers" ] || fail "left in the temporary folder: $leftovers"
# BeforeUninst ran in the program folder before anything was removed, AfterUninst from a copy in
# the temporary folder once the product was gone.
IFS='|' read -r ran folder _ < <(tr -d '\r' <"$WORK/before-uninst.txt")
[ "$ran|$folder" = 'ran|C:\Program Files (x86)\Korrivant\Removable' ] || fail "BeforeUninst: $(cat "$WORK/before-uninst.txt")"
IFS='|' read -r ran folder _ < <(tr -d '\r' <"$WORK/after-uninst.txt")
[[ "$ran|$folder" =~ ^ran\|C:\\users\\.*\\Temp\\\{ ]] || fail "AfterUninst: $(cat "$WORK/after-uninst.txt")"

# A second run of the same setup installs again: nothing stale in the way.
run_setup "$WORK/setup.exe" /Q
[ -f "$app/uninstall.exe" ] || fail "the second installation"
rm -f "$app/order.txt"
run_setup "$(unix_path_of "$(uninstall_string)")" /Q
[ "$status" = 0 ] || fail "the second uninstallation ended with $status"
snapshot "$WORK/again"
same_snapshot "$WORK/before" "$WORK/again" || fail "the prefix differs after the second round"
pass
