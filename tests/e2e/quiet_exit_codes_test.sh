#!/usr/bin/env bash
# Exit codes of quiet installations: 0 when the installation happened (also from a split setup,
# and for a setup without product files), 2 when the .pkj file of a split setup is missing, 3
# when the product package or the setup program itself is damaged, 4 when a product file could
# not be written. An installation that did not happen leaves the machine as it was.
source "$(dirname "$0")/lib.sh"

product=$WORK/product && mkdir -p "$product"
for i in $(seq 1 2000); do echo "line $i of the product's text"; done > "$product/notes.txt"
printf 'tool' > "$product/tool.dat"
app_of() { echo "$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Exit/$1"; }
rm -rf "$(app_of "")"  # what a run that stopped half way left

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

# A folder where a product file belongs: the file cannot be written, and the files this run
# wrote are taken away again.
make_setup blocked 0 --product "$product"
mkdir -p "$(app_of blocked)/notes.txt"
run_setup "$WORK/blocked.exe" /Q
[ "$status" -eq 4 ] || fail "unwritable file: status $status"
[ "$(ls "$(app_of blocked)")" = "notes.txt" ] || fail "a failed installation left files: $(ls "$(app_of blocked)")"

# An installation over an earlier one that fails part way: the earlier files stay byte for byte,
# and nothing after the files happens (no shortcut, no uninstall entry, no uninstall.dat).
product2=$WORK/product2 && mkdir -p "$product2/sub"
printf 'tool 2' > "$product2/tool.dat"
printf 'new notes' > "$product2/notes.txt"
printf 'added' > "$product2/sub/added.txt"
printf 'new' > "$product2/zz_blocked.txt"
cp -p "$product/notes.txt" "$WORK/notes.before"
make_setup over 0 --product "$product"
run_setup "$WORK/over.exe" /Q
[ "$status" -eq 0 ] || fail "first installation: status $status"
cp -p "$(app_of over)/uninstall.dat" "$WORK/uninstall.before"
guid="{0D1E2F3A-4B5C-4D6E-8F70-8192A3B4C5D6}"
printf '[Task]\r\nDesktop = 1\r\nStartMenu = 1\r\n[Info]\r\nGUID = %s\r\n' "$guid" >> "$WORK/over/setup.ini"
"$PACK" setup "$WORK/over" --stub "$STUB" --product "$product2" -o "$WORK/over2.exe" >/dev/null 2>&1 || fail "building over2"
mkdir "$(app_of over)/zz_blocked.txt"
run_setup "$WORK/over2.exe" /Q
[ "$status" -eq 4 ] || fail "second installation: status $status"
cmp -s "$product/tool.dat" "$(app_of over)/tool.dat" && cmp -s "$WORK/notes.before" "$(app_of over)/notes.txt" \
  || fail "the earlier files were not put back"
[ "$(stat -c %Y "$(app_of over)/notes.txt")" = "$(stat -c %Y "$WORK/notes.before")" ] || fail "notes.txt lost its time"
cmp -s "$WORK/uninstall.before" "$(app_of over)/uninstall.dat" || fail "uninstall.dat was written"
[ "$(ls "$(app_of over)")" = "$(printf 'notes.txt\ntool.dat\nuninstall.dat\nuninstall.exe\nzz_blocked.txt')" ] || fail "left behind: $(ls "$(app_of over)")"
[ ! -e "$(wine_user_dir)/Desktop/Exit over.lnk" ] || fail "a shortcut of the failed installation"
[ -z "$(reg_value "HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$guid" DisplayName)" ] \
  || fail "an uninstall entry of the failed installation"

# A setup program cut short (no package trailer) or holding an entry name that would leave the
# folder: damaged, so nothing is installed and no temporary folder stays.
head -c -7 "$WORK/inside.exe" > "$WORK/cut.exe"
make_raw_setup "$WORK/hostile.exe" "$STUB" '..\escape.txt' 'escaped'
program_files() { ls -lR --time-style=full-iso "$WINEPREFIX/drive_c/Program Files (x86)" | md5sum; }
# The entry a setup without its description would write (other tests may have left one).
unknown="HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\--- unkown ---"
WINEDEBUG=-all wine reg delete "$unknown" /f >/dev/null 2>&1 || true
for damaged in cut hostile; do
  before=$(temp_listing) programs_before=$(program_files)
  run_setup "$WORK/$damaged.exe" /Q
  [ "$status" -eq 3 ] || fail "$damaged setup program: status $status"
  [ "$(temp_listing)" = "$before" ] || fail "$damaged setup program: the temporary folder was left behind"
  [ "$(program_files)" = "$programs_before" ] || fail "$damaged setup program: something was installed"
done
[ ! -e "$(wine_temp_dir)/escape.txt" ] || fail "an entry left the temporary folder"
[ -z "$(reg_value "$unknown" DisplayName)" ] || fail "a damaged setup program wrote an uninstall entry"

# No product package at all: nothing to install, and that is not a failure.
make_setup empty 0
run_setup "$WORK/empty.exe" /Q
[ "$status" -eq 0 ] || fail "setup without product files: status $status"
rm -rf "$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Exit"
pass
