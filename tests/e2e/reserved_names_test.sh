#!/usr/bin/env bash
# A product package holding a name Windows would not hold as written (a device name, at any level
# and with an extension, or a name ending in a dot or blank) is damaged: the quiet installation
# ends with exit code 3 and installs nothing, not even the entries before and after it. The
# package is written by the tests' own writer, since the builder refuses such names.
source "$(dirname "$0")/lib.sh"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
app="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Reserved"
rm -rf "$app"

# A split setup: its product package is the .pkj file beside it, replaced below.
product=$WORK/product && mkdir -p "$product" "$WORK/data"
printf 'good' >"$product/good.txt"
crlf "$WORK/data/setup.ini" <<'INI'
[Info]
Titel = Reserved
[Settings]
ProgExe = good.txt
Split = 1
DefaultDir = %ProgramFiles%Korrivant Reserved
INI
"$PACK" setup "$WORK/data" --stub "$STUB" --product "$product" --split -o "$WORK/reserved.exe" >/dev/null ||
  fail "building the setup"

# The builder's own package installs: the setup itself is sound.
run_setup "$WORK/reserved.exe" /Q
[ "$status" -eq 0 ] && [ "$(cat "$app/good.txt")" = good ] || fail "the sound package: status $status"
rm -rf "$app"

for name in 'aux.txt' 'docs\nul.txt' 'COM1' 'docs\com1.tar.gz' 'trail.' 'trail ' 'sub.\f.txt'; do
  make_raw_setup "$WORK/reserved.pkj" /dev/null 'good.txt' 'good' "$name" 'reserved' 'zz.txt' 'after'
  run_setup "$WORK/reserved.exe" /Q
  [ "$status" -eq 3 ] || fail "\"$name\": status $status"
  [ ! -e "$app" ] || fail "\"$name\": installed $(find "$app")"
done
pass
