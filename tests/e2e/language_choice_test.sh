#!/usr/bin/env bash
# A setup with two languages speaks the user's language when one matches, and otherwise asks in
# the language window, in quiet mode too. The language a run speaks shows in the texts it writes
# into uninstall.dat.
source "$(dirname "$0")/lib.sh"
product=$WORK/product && mkdir -p "$product" && printf 'app' > "$product/app.txt"
data=$WORK/data && mkdir -p "$data"
crlf "$data/setup.ini" <<'INI'
[Info]
Titel = Languages
[Settings]
Language = english.lng#9|german.lng#7|
ProgExe = app.txt
DefaultDir = %ProgramFiles%Korrivant Languages
INI
printf '[Uninstaller]\r\nTitel = Remove it\r\n' > "$data/english.lng"
printf '[Uninstaller]\r\nTitel = Entfernen\r\n' > "$data/german.lng"
"$PACK" setup "$data" --stub "$STUB" --product "$product" -o "$WORK/setup.exe" >/dev/null || fail "building the setup"
dat="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Languages/uninstall.dat"
spoken() { tr -d '\r' < "$dat" | sed -n 's/^Titel = //p'; }

for case in "de_DE.UTF-8 Entfernen" "en_US.UTF-8 Remove it"; do
  read -r locale expected <<<"$case"
  rm -f "$dat"
  LANG=$locale LC_ALL=$locale run_setup "$WORK/setup.exe" /Q
  [ "$(spoken)" = "$expected" ] || fail "under $locale the setup spoke '$(spoken)'"
done

# Japanese matches neither: the window asks; the second item is German.
start_display
rm -f "$dat"
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 "$WINE_RUN" "$WORK/setup.exe" /Q >/dev/null 2>&1 &
setup_pid=$!
ui wait " Korrivant" || fail "the language window did not open"
ui select " Korrivant" 42 1
ui click " Korrivant" 43
wait $setup_pid || true
[ "$(spoken)" = "Entfernen" ] || fail "after choosing German the setup spoke '$(spoken)'"

# Closing the window leaves the default texts.
rm -f "$dat"
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 "$WINE_RUN" "$WORK/setup.exe" /Q >/dev/null 2>&1 &
setup_pid=$!
ui wait " Korrivant" || fail "the language window did not open again"
ui close " Korrivant"
wait $setup_pid || true
[ "$(spoken)" = "uninstall Program" ] || fail "after closing the window the setup spoke '$(spoken)'"
rm -rf "$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Languages"
pass
