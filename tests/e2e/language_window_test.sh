#!/usr/bin/env bash
# The language choice window under Xvfb: its items, the choice by OK, and a close request.
source "$(dirname "$0")/lib.sh"
start_display
probe="$WINDOWS_BUILD/tests/language_window_probe.exe"

"$WINE_RUN" "$probe" english.lng german.lng > "$WORK/choice.out" 2>/dev/null &
probe_pid=$!
ui wait " Korrivant" || fail "the language window did not appear"
[ "$(ui items " Korrivant" 42 | tr -d '\r')" = "$(printf '[ english]\n[ german]')" ] || fail "items: $(ui items " Korrivant" 42)"
[ "$(ui text " Korrivant" 43 | tr -d '\r')" = "OK" ] || fail "no OK button"
ui select " Korrivant" 42 1
screenshot " Korrivant" language-window || fail "no screenshot"
ui click " Korrivant" 43
wait $probe_pid
[ "$(tr -d '\r' < "$WORK/choice.out")" = "1" ] || fail "choice: $(cat "$WORK/choice.out")"

"$WINE_RUN" "$probe" english.lng german.lng > "$WORK/closed.out" 2>/dev/null &
probe_pid=$!
ui wait " Korrivant" || fail "the language window did not appear again"
ui close " Korrivant"
wait $probe_pid
[ "$(tr -d '\r' < "$WORK/closed.out")" = "-1" ] || fail "close gave $(cat "$WORK/closed.out")"
pass
