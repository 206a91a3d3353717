#!/usr/bin/env bash
# The builder's setup command: the stub comes first, unchanged; the setup package follows with
# the product package as the entry setup.pck, or beside the program as the .pkj file in split
# mode, with a warning when setup.ini's Split key disagrees; the same trees give the same setup
# program.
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
diff -r "$WORK/product" "$WORK/installed" || fail "the product inside differs from the product folder"
ls "$WORK"/setup.exe.* 2>/dev/null && fail "a temporary file was left beside the setup program"

"$PACK" setup "$WORK/data" --stub "$STUB" --product "$WORK/product" -o "$WORK/again.exe" &&
  cmp -s "$WORK/setup.exe" "$WORK/again.exe" || fail "two runs over the same trees differ"

"$PACK" setup "$WORK/data" --stub "$STUB" --product "$WORK/product" --split -o "$WORK/split.exe" 2>"$WORK/warn.txt" ||
  fail "split setup failed"
grep -q 'lacks Split=1' "$WORK/warn.txt" || fail "no warning that setup.ini does not ask for the split product"
[ -f "$WORK/split.pkj" ] || fail "no split.pkj beside split.exe"
"$PACK" list "$WORK/split.exe" | cut -f5 | grep -qx 'setup.pck' && fail "a split setup holds setup.pck"
"$PACK" extract "$WORK/split.pkj" "$WORK/split-installed" || fail "extracting split.pkj failed"
diff -r "$WORK/product" "$WORK/split-installed" || fail "the split product differs from the product folder"

set +e
"$PACK" setup "$WORK/data" --stub "$STUB" --product "$WORK/product" --split -o "$WORK/SETUP.EXE" 2>"$WORK/err.txt"
status=$?
set -e
[ "$status" -eq 2 ] || fail "a split setup without .exe in its name gives exit status $status"
grep -q '\.pkj' "$WORK/err.txt" || fail "the error does not say why"
pass
