#!/usr/bin/env bash
# The uninstaller's administrator logon, with its test variant (not an administrator until its
# one test account logs on): uninstall.dat's LoginAdmin = 1 shows the logon window with the texts
# of its group Language before anything is removed, also with /Q; a wrong logon shows the RQ
# message and empties the fields; the test account's logon goes on with the removal.
source "$(dirname "$0")/lib.sh"
: "${TEST_ACCOUNT_UNINSTALLER:?}"
start_display
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
app="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Logon"
logon=" Anmeldung als Administrator"
failed="Fehler - Anmeldung"
text() { ui text "$logon" "$1" | tr -d '\r'; }
cleanup() {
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
pass
