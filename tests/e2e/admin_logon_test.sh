#!/usr/bin/env bash
# The administrator logon under Xvfb, with the installer's test variant (not an administrator
# until its one test account logs on). A program folder that cannot be created offers the logon
# window; closing it tries the folder once more; wrong logons show the RQ7 message and empty both
# fields; the test account's logon is recorded as LoginAdmin = 1 in uninstall.dat, and the log
# names the logons without the password.
source "$(dirname "$0")/lib.sh"
: "${TEST_ACCOUNT_STUB:?}"
start_display
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
logon=" Login as administrator"
failed="Error - Login"
user=Administrator password=Korrivant-Test-Account
text() { ui text "$logon" "$1" | tr -d '\r'; }

# The shipped stub has no test account; the test variant has (so that this check can fail).
grep -q "$password" "$TEST_ACCOUNT_STUB" || fail "the test variant has no test account"
! grep -q "$password" "$STUB" || fail "the shipped stub carries the test account"

product=$WORK/product && mkdir -p "$product" && printf 'app' > "$product/app.txt"
mkdir -p "$WORK/data"
crlf "$WORK/data/setup.ini" <<'INI'
[Info]
Titel = Logon Product
[Settings]
ProgExe = app.txt
DefaultDir = %ProgramFiles%Logon Product
INI
"$PACK" setup "$WORK/data" --stub "$TEST_ACCOUNT_STUB" --product "$product" -o "$WORK/logon.exe" >/dev/null ||
  fail "building the setup"

# start_blocked NAME: a quiet installation into C:\korrivant-NAME\Product, where C:\korrivant-NAME
# is a file, so that the program folder cannot be created.
start_blocked() {
  blocker="$WINEPREFIX/drive_c/korrivant-$1"
  rm -rf "$blocker" && printf 'in the way' > "$blocker"
  wine "$WORK/logon.exe" /Q "/P:C:\\korrivant-$1\\Product" "/L:$(winpath "$WORK/$1.log")" >/dev/null 2>&1 &
  setup_pid=$!
  ui wait "$logon" || fail "$1: no logon window"
}
finish_setup() { set +e; wait "$setup_pid"; status=$?; set -e; wineserver -w; }
# Waits (five seconds at most) until both fields are empty.
fields_emptied() {
  local i
  for i in $(seq 1 50); do
    [ -z "$(text 62)" ] && [ -z "$(text 64)" ] && return 0
    sleep 0.1
  done
  return 1
}

# Closing the window tries the folder once more: with the blocker gone by then, it installs.
start_blocked closed
for pair in "61:Username:" "63:Password:" "65:Login"; do
  [ "$(text "${pair%%:*}")" = "${pair#*:}" ] || fail "control ${pair%%:*}: '$(text "${pair%%:*}")'"
done
[ -z "$(text 62)" ] && [ -z "$(text 64)" ] || fail "the fields do not start empty"
(( $(ui style "$logon" 64 | tr -d '\r') & 0x20 )) || fail "the password field shows what is typed"
read -r x y w h client_w client_h < <(ui geometry "$logon" | tr -d '\r')
[ "$client_w $client_h" = "260 135" ] || fail "client area $client_w x $client_h"
[ "$x $y" = "$(((1024 - w) / 2)) $(((768 - h) / 2))" ] || fail "not centred: $x $y ($w x $h)"
rm "$blocker"
ui close "$logon"
finish_setup
[ "$status" = 0 ] || fail "closing the window: exit code $status"
installed="$WINEPREFIX/drive_c/korrivant-closed/Product"
[ -f "$installed/app.txt" ] || fail "the folder was not tried once more after the window closed"
grep -qx 'LoginAdmin = 0' <(tr -d '\r' <"$installed/uninstall.dat") || fail "LoginAdmin without a logon"

# Wrong logons show the message and empty both fields; the window stays.
start_blocked logon
for wrong in "$user|wrong-password" "Guest|$password" "|"; do
  ui type "$logon" 62 "${wrong%%|*}"
  ui type "$logon" 64 "${wrong#*|}"
  [ "$(text 64)" = "${wrong#*|}" ] || fail "the password field cannot be read back: '$(text 64)'"
  [ "$wrong" = "$user|wrong-password" ] && { screenshot "$logon" logon-window || fail "no screenshot"; }
  ui click "$logon" 65
  ui wait "$failed" || fail "no message for '$wrong'"
  ui statics "$failed" | tr -d '\r' | grep -qx 'Login failed.' || fail "message: $(ui statics "$failed")"
  [ "$wrong" = "$user|wrong-password" ] && { screenshot "$failed" logon-failed || fail "no screenshot"; }
  ui click "$failed" 1
  ui gone "$failed" || fail "the message stayed"
  fields_emptied || fail "fields after '$wrong': '$(text 62)' '$(text 64)'"
  ui wait "$logon" 1000 || fail "the window closed after '$wrong'"
done

# The test account logs on: the folder is tried once more and the logon is recorded.
ui type "$logon" 62 "$user"
ui type "$logon" 64 "$password"
rm "$blocker"
ui click "$logon" 65
ui gone "$logon" || fail "the window stayed after the logon"
finish_setup
[ "$status" = 0 ] || fail "after the logon: exit code $status"
installed="$WINEPREFIX/drive_c/korrivant-logon/Product"
[ -f "$installed/app.txt" ] || fail "nothing installed after the logon"
grep -qx 'LoginAdmin = 1' <(tr -d '\r' <"$installed/uninstall.dat") || fail "LoginAdmin: $(grep LoginAdmin "$installed/uninstall.dat")"
! grep -rq "$password" "$installed" || fail "the password was written"
grep -q "administrator logon failed: $user" "$WORK/logon.log" || fail "the log names no failed logon"
grep -q "administrator logon succeeded: $user" "$WORK/logon.log" || fail "the log names no logon"
! grep -q "$password" "$WORK/logon.log" || fail "the password reached the log"
rm -rf "$WINEPREFIX/drive_c/korrivant-closed" "$WINEPREFIX/drive_c/korrivant-logon"

# On a display scaled to 150 % the window and its controls grow with the fonts.
trap 'set_scale 96; kill $XVFB_PID 2>/dev/null' EXIT
set_scale 144
start_blocked scaled
read -r _ _ _ _ client_w client_h < <(ui geometry "$logon" | tr -d '\r')
[ "$client_w $client_h" = "390 203" ] || fail "client area at 150 %: $client_w x $client_h"
[ "$(ui geometry "$logon" 64 | tr -d '\r')" = "173 90 180 30" ] || fail "password field at 150 %: $(ui geometry "$logon" 64)"
screenshot "$logon" logon-window-150 || fail "no screenshot"
rm "$blocker"
ui close "$logon"
finish_setup
set_scale 96
rm -rf "$WINEPREFIX/drive_c/korrivant-scaled"
pass
