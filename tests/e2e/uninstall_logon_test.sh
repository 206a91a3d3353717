#!/usr/bin/env bash
# The uninstaller's administrator logon, with its test variant (not an administrator until its
# one test account logs on): uninstall.dat's LoginAdmin = 1 shows the logon window with the texts
# of its group Language before anything is removed, also with /Q; a wrong logon shows the RQ
# message and empties the fields; the test account's logon goes on with the removal. Without
# LoginAdmin, a file that cannot be deleted offers the logon (the administrator retry), and the
# deletion is tried once more after it.
source "$(dirname "$0")/lib.sh"
: "${TEST_ACCOUNT_UNINSTALLER:?}"
start_display
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
app="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Logon"
logon=" Anmeldung als Administrator"
failed="Fehler - Anmeldung"
text() { ui text "$logon" "$1" | tr -d '\r'; }
cleanup() {
  touch "$WORK/stop"
  rm -rf "$app"
  wine reg delete 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Logon Product' /f >/dev/null 2>&1 || true
}
cleanup
trap 'cleanup; kill $XVFB_PID 2>/dev/null' EXIT
grep -q Korrivant-Test-Account "$TEST_ACCOUNT_UNINSTALLER" || fail "the test variant has no test account"
! grep -q Korrivant-Test-Account "$WINDOWS_BUILD/src/korrivant-uninstall.exe" || fail "the shipped uninstaller carries the test account"

product=$WORK/product && mkdir -p "$product" && printf 'app' >"$product/app.txt"
mkdir -p "$WORK/data"
crlf "$WORK/data/setup.ini" <<'INI'
[Info]
Titel = Logon Product
[Settings]
ProgExe = app.txt
DefaultDir = %ProgramFiles%Korrivant Logon
INI
"$PACK" setup "$WORK/data" --stub "$STUB" --product "$product" -o "$WORK/setup.exe" >/dev/null || fail "building the setup"
run_setup "$WORK/setup.exe" /Q
[ "$status" = 0 ] && [ -f "$app/uninstall.dat" ] || fail "the installation"
# As if the installation had needed the logon, in German.
sed -i -e 's/^LoginAdmin = 0/LoginAdmin = 1/' -e 's/^Logon = .*/Logon = Anmeldung als Administrator\r/' \
  -e 's/^User = .*/User = Name:\r/' -e 's/^Password = .*/Password = Kennwort:\r/' -e 's/^Login = .*/Login = Anmelden\r/' \
  -e 's/^RQ_Titel = .*/RQ_Titel = Fehler - Anmeldung\r/' -e 's/^RQ_Msg = .*/RQ_Msg = Anmeldung gescheitert.\r/' "$app/uninstall.dat"
cp "$TEST_ACCOUNT_UNINSTALLER" "$app/uninstall.exe"

wine "$app/uninstall.exe" /Q >/dev/null 2>&1 &
uninstall_pid=$!
ui wait "$logon" 30000 || fail "no logon window"
[ "$(text 61)/$(text 63)/$(text 65)" = "Name:/Kennwort:/Anmelden" ] || fail "texts: $(text 61)/$(text 63)/$(text 65)"
[ -f "$app/app.txt" ] || fail "something was removed before the logon"
screenshot "$logon" uninstaller-logon || fail "no screenshot"
ui type "$logon" 62 Administrator
ui type "$logon" 64 wrong
ui press "$logon" 65 &
ui wait "$failed" || fail "no message after a wrong logon"
ui statics "$failed" | tr -d '\r' | grep -qx 'Anmeldung gescheitert.' || fail "message: $(ui statics "$failed")"
ui click "$failed" 1
ui gone "$failed" || fail "the message stayed"
for _ in $(seq 50); do [ -z "$(text 64)" ] && break; sleep 0.1; done
[ -z "$(text 62)$(text 64)" ] || fail "the fields were not emptied"
ui type "$logon" 62 Administrator
ui type "$logon" 64 Korrivant-Test-Account
ui press "$logon" 65
ui gone "$logon" 20000 || fail "the logon window stayed after the logon"
wait "$uninstall_pid" || fail "the uninstaller ended with $?"
wineserver -w
[ ! -e "$app" ] || fail "the program folder stayed: $(ls -R "$app")"
[ -z "$(reg_value 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Logon Product' UninstallString)" ] ||
  fail "the uninstall entry stayed"

# The retry: busy.exe, a program of the product that is not its ProgExe, runs, so that its file
# cannot be deleted; uninstall.dat asks for no logon. The failed deletion offers the logon window
# with uninstall.dat's texts; once the program has ended and the test account has logged on, the
# deletion is tried once more and everything goes.
cp "$WINDOWS_BUILD/tests/hold_program.exe" "$product/busy.exe"
"$PACK" setup "$WORK/data" --stub "$STUB" --product "$product" -o "$WORK/setup.exe" >/dev/null || fail "building the setup"
run_setup "$WORK/setup.exe" /Q
[ "$status" = 0 ] && [ -f "$app/busy.exe" ] || fail "the second installation"
grep -qx 'LoginAdmin = 0' <(tr -d '\r' <"$app/uninstall.dat") || fail "LoginAdmin in the second installation"
cp "$TEST_ACCOUNT_UNINSTALLER" "$app/uninstall.exe"
rm -f "$WORK/stop" "$WORK/stop.held"
wine "$app/busy.exe" "$(winpath "$WORK/stop")" >/dev/null 2>&1 &
product_pid=$!
for _ in $(seq 300); do [ -e "$WORK/stop.held" ] && break; sleep 0.1; done
[ -e "$WORK/stop.held" ] || fail "busy.exe did not start"
wine "$app/uninstall.exe" /Q >/dev/null 2>&1 &
uninstall_pid=$!
retry=" Login as administrator"
ui wait "$retry" 30000 || fail "no logon window when busy.exe could not be deleted"
[ "$(ui text "$retry" 61 | tr -d '\r')/$(ui text "$retry" 65 | tr -d '\r')" = "Username:/Login" ] ||
  fail "retry texts: $(ui text "$retry" 61)/$(ui text "$retry" 65)"
[ -f "$app/busy.exe" ] || fail "busy.exe went while it ran"
touch "$WORK/stop"
wait "$product_pid" || true
ui type "$retry" 62 Administrator
ui type "$retry" 64 Korrivant-Test-Account
ui press "$retry" 65
ui gone "$retry" 20000 || fail "the logon window stayed after the logon"
wait "$uninstall_pid" || fail "the uninstaller ended with $? after the retry"
wineserver -w
[ ! -e "$app" ] || fail "the program folder stayed after the retry: $(ls -R "$app")"
pass
