#!/usr/bin/env bash
# Exit codes of quiet installations: 0 when the installation happened (also from a split setup,
# and for a setup without product files), 2 when the .pkj file of a split setup is missing, 3
# when the product package is damaged, 4 when a product file could not be written.
source "$(dirname "$0")/lib.sh"

product=$WORK/product && mkdir -p "$product"
for i in $(seq 1 2000); do echo "line $i of the product's text"; done > "$product/notes.txt"
printf 'tool' > "$product/tool.dat"
app_of() { echo "$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Exit/$1"; }

# make_setup NAME SPLIT [--product DIR [--split]]
make_setup() {
  local name=$1 split=$2; shift 2
  mkdir -p "$WORK/$name"
  printf '[Info]\r\nTitel = Exit %s\r\n[Settings]\r\nProgExe = tool.dat\r\nSplit = %s\r\nDefaultDir = %%ProgramFiles%%Korrivant Exit\\%s\r\n' \
    "$name" "$split" "$name" > "$WORK/$name/setup.ini"
  "$PACK" setup "$WORK/$name" --stub "$STUB" "$@" -o "$WORK/$name.exe" >/dev/null 2>&1 || fail "building $name"
}

make_setup inside 0 --product "$product"
run_setup "$WORK/inside.exe" /Q
[ "$status" -eq 0 ] && cmp -s "$product/notes.txt" "$(app_of inside)/notes.txt" || fail "inside: status $status"

make_setup split 1 --product "$product" --split
run_setup "$WORK/split.exe" /Q
[ "$status" -eq 0 ] && cmp -s "$product/notes.txt" "$(app_of split)/notes.txt" || fail "split: status $status"

mv "$WORK/split.pkj" "$WORK/split.pkj.away"
run_setup "$WORK/split.exe" /Q
[ "$status" -eq 2 ] || fail "missing .pkj: status $status"

# A flipped byte inside the compressed notes.txt: the block fails its checksum.
cp "$WORK/split.pkj.away" "$WORK/split.pkj"
python3 - "$WORK/split.pkj" <<'PY'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
data[40] ^= 0x10
open(sys.argv[1], 'wb').write(data)
PY
run_setup "$WORK/split.exe" /Q
[ "$status" -eq 3 ] || fail "damaged block: status $status"
printf 'not a package' > "$WORK/split.pkj"
run_setup "$WORK/split.exe" /Q
[ "$status" -eq 3 ] || fail "no package in the .pkj: status $status"

# A folder where a product file belongs: the file cannot be written.
make_setup blocked 0 --product "$product"
mkdir -p "$(app_of blocked)/notes.txt"
run_setup "$WORK/blocked.exe" /Q
[ "$status" -eq 4 ] || fail "unwritable file: status $status"
cmp -s "$product/tool.dat" "$(app_of blocked)/tool.dat" || fail "the other files were not installed"

# No product package at all: nothing to install, and that is not a failure.
make_setup empty 0
run_setup "$WORK/empty.exe" /Q
[ "$status" -eq 0 ] || fail "setup without product files: status $status"
rm -rf "$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Exit"
pass
