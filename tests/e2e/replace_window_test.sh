#!/usr/bin/env bash
# The replace question under Xvfb: both files' rows (a file with version data beside one without),
# the texts and places of its controls, a close request that changes nothing, Yes that copies, and
# No that keeps the file while a stand-in wizard window is disabled and then enabled again.
source "$(dirname "$0")/lib.sh"
start_display
probe="$WINDOWS_BUILD/tests/replace_window_probe.exe"
text() { ui text "$title" "$1" | tr -d '\r'; }

cp "$WINDOWS_BUILD/tests/register_probe.dll" "$WORK/new.dll"
printf 'the old library' >"$WORK/current.dll"
touch -d '2008-01-11 18:21:00' "$WORK/current.dll"
title=" Copy File  'new.dll'"

"$WINE_RUN" "$probe" "$(winpath "$WORK/new.dll")" "$(winpath "$WORK/current.dll")" >"$WORK/yes.out" 2>/dev/null &
probe_pid=$!
ui wait "$title" || fail "the question did not appear"
# The date is the creation time in local time; Wine reports the last-write time as creation time.
expected_date=$(date -d '2008-01-11 18:21:00' '+%Y-%m-%d  %H:%M')
[ "$(text 48)" = "$expected_date" ] || fail "current version row: '$(text 48)'"
[ "$(text 49)" = "--- not available ---" ] || fail "current language row: '$(text 49)'"
[ "$(text 50)" = "--- not available ---" ] || fail "current description row: '$(text 50)'"
[ "$(text 56)" = "1.2.3.4" ] || fail "new version row: '$(text 56)'"
[[ "$(text 57)" == English* ]] || fail "new language row: '$(text 57)'"
[ "$(text 58)" = "Registration probe" ] || fail "new description row: '$(text 58)'"
for pair in "44:Current File Version" "45:Version:" "46:Language:" "47:Description:" \
  "51:Replace the current file with this file version?" "52:New File Version" "53:Version:" "54:Language:" \
  "55:Description:" "59:Yes" "60:No"; do
  [ "$(text "${pair%%:*}")" = "${pair#*:}" ] || fail "control ${pair%%:*}: '$(text "${pair%%:*}")'"
done
read -r x y _ _ client_w client_h < <(ui geometry "$title" | tr -d '\r')
[ "$x $y $client_w $client_h" = "201 130 340 236" ] || fail "place and size without an active window: $x $y $client_w $client_h"
ui close "$title"
sleep 1
ui wait "$title" 1000 || fail "a close request ended the question"
screenshot "$title" replace-window || fail "no screenshot"
ui click "$title" 59
wait $probe_pid
[ "$(tr -d '\r' <"$WORK/yes.out")" = "1" ] || fail "Yes gave '$(cat "$WORK/yes.out")'"
cmp -s "$WORK/new.dll" "$WORK/current.dll" || fail "Yes did not replace the file"

printf 'kept bytes' >"$WORK/current.dll"
"$WINE_RUN" "$probe" --main "$(winpath "$WORK/new.dll")" "$(winpath "$WORK/current.dll")" >"$WORK/no.out" 2>/dev/null &
probe_pid=$!
ui wait "$title" || fail "the question did not appear over the main window"
[ "$(ui enabled " Main" | tr -d '\r')" = "0" ] || fail "the main window takes input during the question"
read -r mx my mw mh _ _ < <(ui geometry " Main" | tr -d '\r')
read -r x y w h _ _ < <(ui geometry "$title" | tr -d '\r')
[ "$x $y" = "$((mx + (mw - w) / 2)) $((my + (mh - h) / 2))" ] ||
  fail "not centred over the main window: $x $y for $mx $my $mw $mh"
ui click "$title" 60
wait $probe_pid
[ "$(tr -d '\r' <"$WORK/no.out" | paste -sd ' ')" = "0 1" ] || fail "No gave '$(cat "$WORK/no.out")'"
[ "$(cat "$WORK/current.dll")" = "kept bytes" ] || fail "No changed the file"
pass
