#!/usr/bin/env bash
# The builder's setup command: the stub comes first, unchanged; the setup package follows with
# the product package as the entry setup.pck, or beside the program as the .pkj file in split
# mode, with a warning when setup.ini's Split key disagrees; the same trees give the same setup
# program. Every product package gets the uninstaller and uninstall.dat (tests of those at the end).
source "$(dirname "$0")/lib.sh"

mkdir -p "$WORK/data" "$WORK/product/bin"
printf '[Settings]\r\nSplit=0\r\nDefaultDir=%%ProgramFiles%%Tool\r\n' >"$WORK/data/setup.ini"
for i in $(seq 1 500); do echo "product line $i"; done >"$WORK/product/bin/tool.txt"
head -c 5000 /dev/urandom >"$WORK/product/bin/tool.dat"
stub_size=$(stat -c %s "$STUB")

"$PACK" setup "$WORK/data" --stub "$STUB" --product "$WORK/product" -o "$WORK/setup.exe" || fail "setup failed"
cmp -n "$stub_size" "$STUB" "$WORK/setup.exe" || fail "the setup program does not begin with the stub"
"$PACK" verify "$WORK/setup.exe" >/dev/null || fail "verify rejects the setup program"
"$PACK" list "$WORK/setup.exe" | cut -f5 >"$WORK/names.txt"
printf 'setup.ini\nsetup.pck\n' | diff - "$WORK/names.txt" || fail "the setup package holds other entries"
"$PACK" list "$WORK/setup.exe" | awk -F'\t' '$5 == "setup.pck" && $2 != $3 { exit 1 }' ||
  fail "setup.pck was compressed a second time"
"$PACK" extract "$WORK/setup.exe" "$WORK/temp" || fail "extracting the setup package failed"
"$PACK" extract "$WORK/temp/setup.pck" "$WORK/installed" || fail "extracting setup.pck failed"
# The product as it is, and the uninstaller with its data beside it.
cmp -s "$WORK/installed/uninstall.exe" "$(dirname "$STUB")/korrivant-uninstall.exe" || fail "uninstall.exe is not the uninstaller"
diff -r -x uninstall.exe -x uninstall.dat "$WORK/product" "$WORK/installed" ||
  fail "the product inside differs from the product folder"
ls "$WORK"/setup.exe.* 2>/dev/null && fail "a temporary file was left beside the setup program"

"$PACK" setup "$WORK/data" --stub "$STUB" --product "$WORK/product" -o "$WORK/again.exe" &&
  cmp -s "$WORK/setup.exe" "$WORK/again.exe" || fail "two runs over the same trees differ"

"$PACK" setup "$WORK/data" --stub "$STUB" --product "$WORK/product" --split -o "$WORK/split.exe" 2>"$WORK/warn.txt" ||
  fail "split setup failed"
grep -q 'lacks Split=1' "$WORK/warn.txt" || fail "no warning that setup.ini does not ask for the split product"
[ -f "$WORK/split.pkj" ] || fail "no split.pkj beside split.exe"
"$PACK" list "$WORK/split.exe" | cut -f5 | grep -qx 'setup.pck' && fail "a split setup holds setup.pck"
"$PACK" extract "$WORK/split.pkj" "$WORK/split-installed" || fail "extracting split.pkj failed"
diff -r -x uninstall.exe -x uninstall.dat "$WORK/product" "$WORK/split-installed" ||
  fail "the split product differs from the product folder"

set +e
"$PACK" setup "$WORK/data" --stub "$STUB" --product "$WORK/product" --split -o "$WORK/SETUP.EXE" 2>"$WORK/err.txt"
status=$?
set -e
[ "$status" -eq 2 ] || fail "a split setup without .exe in its name gives exit status $status"
grep -q '\.pkj' "$WORK/err.txt" || fail "the error does not say why"

# uninstall.dat: setup.ini's keys for the uninstaller and every file of the product.
[ "$(tr -d '\r' <"$WORK/installed/uninstall.dat")" = "$(printf '[Settings]\nProgName = --- unkown ---\nVersion = \nMutexString = \nNoDelAll = 0\n[Files]\nF0001 = bin\\tool.dat\nF0002 = bin\\tool.txt')" ] ||
  fail "uninstall.dat: $(cat "$WORK/installed/uninstall.dat")"
# A publisher's uninstall.dat keeps its keys and numbers; the builder adds what is missing.
crlf "$WORK/data/setup.ini" <<'INI'
[Info]
Titel = Tool
Version = 3.1
[Task]
MutexString = ToolMutex
NoDelAll = 1
INI
crlf "$WORK/product/uninstall.dat" <<'INI'
[Settings]
ProgName = Tool by hand
Script = by hand
[Files]
F0007 = bin\tool.txt
INI
"$PACK" setup "$WORK/data" --no-check --stub "$STUB" --product "$WORK/product" -o "$WORK/own.exe" || fail "setup with uninstall.dat failed"
rm -rf "$WORK/temp" "$WORK/own" && "$PACK" extract "$WORK/own.exe" "$WORK/temp" >/dev/null && "$PACK" extract "$WORK/temp/setup.pck" "$WORK/own" >/dev/null
[ "$(tr -d '\r' <"$WORK/own/uninstall.dat")" = "$(printf '[Settings]\nProgName = Tool by hand\nScript = by hand\nVersion = 3.1\nMutexString = ToolMutex\nNoDelAll = 1\n[Files]\nF0007 = bin\\tool.txt\nF0008 = bin\\tool.dat')" ] ||
  fail "completed uninstall.dat: $(cat "$WORK/own/uninstall.dat")"
cmp -s "$WORK/product/uninstall.dat" <(printf '[Settings]\r\nProgName = Tool by hand\r\nScript = by hand\r\n[Files]\r\nF0007 = bin\\tool.txt\r\n') ||
  fail "the publisher's own file was changed"
# A product's own uninstall.exe stays, and the builder says so.
printf 'own uninstaller' >"$WORK/product/uninstall.exe"
"$PACK" setup "$WORK/data" --no-check --stub "$STUB" --product "$WORK/product" -o "$WORK/own.exe" 2>"$WORK/note.txt" || fail "setup with uninstall.exe failed"
grep -q 'its own uninstall.exe' "$WORK/note.txt" || fail "no note about the product's uninstall.exe"
rm -rf "$WORK/temp" "$WORK/own" && "$PACK" extract "$WORK/own.exe" "$WORK/temp" >/dev/null && "$PACK" extract "$WORK/temp/setup.pck" "$WORK/own" >/dev/null
[ "$(cat "$WORK/own/uninstall.exe")" = "own uninstaller" ] || fail "the product's uninstall.exe was replaced"
# --no-uninstaller leaves both out; so does NoUninstall=1, with a note.
rm "$WORK/product/uninstall.exe" "$WORK/product/uninstall.dat"
"$PACK" setup "$WORK/data" --no-check --stub "$STUB" --product "$WORK/product" --no-uninstaller -o "$WORK/none.exe" || fail "--no-uninstaller failed"
rm -rf "$WORK/temp" && "$PACK" extract "$WORK/none.exe" "$WORK/temp" >/dev/null
"$PACK" list "$WORK/temp/setup.pck" | cut -f5 | grep -q uninstall && fail "--no-uninstaller put an uninstaller in"
printf '[Task]\r\nNoUninstall = 1\r\n' >"$WORK/data/setup.ini"
"$PACK" setup "$WORK/data" --no-check --stub "$STUB" --product "$WORK/product" -o "$WORK/none.exe" 2>"$WORK/note.txt" || fail "NoUninstall failed"
grep -q 'NoUninstall=1' "$WORK/note.txt" || fail "no note about NoUninstall"
rm -rf "$WORK/temp" && "$PACK" extract "$WORK/none.exe" "$WORK/temp" >/dev/null
"$PACK" list "$WORK/temp/setup.pck" | cut -f5 | grep -q uninstall && fail "NoUninstall=1 put an uninstaller in"
# Without an uninstaller anywhere the builder stops and says what to do.
set +e
"$PACK" setup "$WORK/data" --no-check --stub "$STUB" --product "$WORK/product" --uninstaller "$WORK/nothing.exe" -o "$WORK/x.exe" 2>"$WORK/err.txt"
status=$?
set -e
[ "$status" = 1 ] && grep -q 'no-uninstaller' "$WORK/err.txt" || fail "a missing uninstaller: $status $(cat "$WORK/err.txt")"
"$PACK" product "$WORK/product" --uninstaller "$(dirname "$STUB")/korrivant-uninstall.exe" -o "$WORK/product.pck" ||
  fail "product with the uninstaller failed"
"$PACK" list "$WORK/product.pck" | cut -f5 | grep -qx uninstall.exe || fail "product left the uninstaller out"
pass
