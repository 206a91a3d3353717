#!/usr/bin/env bash
# setup.ini is written once by the extraction and then opened once, for reading only, however
# many of its groups the installation uses (start menu, tasks, progress texts): Wine's trace of
# the file calls of a quiet installation shows every open.
source "$(dirname "$0")/lib.sh"
product=$WORK/product && mkdir -p "$product"
printf 'app' > "$product/app.txt"
data=$WORK/data && mkdir -p "$data"
crlf "$data/setup.ini" <<'INI'
[Info]
Titel = Read Once
Author = Ann Example
[Settings]
ProgExe = app.txt
DefaultDir = %ProgramFiles%Korrivant Read Once
[StartMenue]
DefaultDir = Korrivant Read Once
[Task]
StartMenu = 1
[UserTask]
Number = 2
Task1 = 6|2147483649|Software\KorrivantReadOnce|Dir|%ProgDir%
Task2 = 8|settings.ini|Main|Key|value
INI
"$PACK" setup "$data" --stub "$STUB" --product "$product" -o "$WORK/setup.exe" >/dev/null 2>&1 || fail "building the setup"
WINEDEBUG=trace+file run_setup "$WORK/setup.exe" /Q
[ "$status" = 0 ] || fail "the setup ended with $status"
[ -f "$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Read Once/settings.ini" ] || fail "the tasks did not run"
opens=$(grep -a 'CreateFileW L".*\\\\setup\.ini"' "$WORK/wine.out" | sed 's/.*setup\.ini" //')
[ "$(grep -c 'GENERIC_WRITE' <<<"$opens")" = 1 ] || fail "setup.ini was opened for writing more than by the extraction: $opens"
[ "$(grep -c 'GENERIC_READ' <<<"$opens")" = 1 ] || fail "setup.ini was not opened exactly once for reading: $opens"
WINEDEBUG=-all wine reg delete 'HKCU\Software\KorrivantReadOnce' /f >/dev/null 2>&1 || true
rm -rf "$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Read Once"
pass
