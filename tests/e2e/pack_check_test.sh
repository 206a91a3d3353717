#!/usr/bin/env bash
# A new publisher's two commands: `init` writes a setup folder for a product that checks clean
# (--strict), builds and installs quietly under Wine as it is. A broken setup.ini stops `setup`
# with FILE:LINE: and the reason before anything is written; --strict stops it for a warning too,
# and --no-check builds it all the same. The example product's setup checks without a warning.
source "$(dirname "$0")/lib.sh"

product="$WORK/Init Tool" && mkdir -p "$product/docs"
cp "$WINDOWS_BUILD/tests/mark_program.exe" "$product/tool.exe"
printf 'notes\r\n' > "$product/docs/notes.txt"

"$PACK" init "$WORK/data" --product "$product" > "$WORK/init.txt" || fail "init failed"
grep -q 'korrivant-pack setup' "$WORK/init.txt" || fail "init does not say how to go on: $(cat "$WORK/init.txt")"
"$PACK" check "$WORK/data" --product "$product" --strict 2> "$WORK/check.txt" || fail "init's setup does not check clean"
[ ! -s "$WORK/check.txt" ] || fail "check reports something: $(cat "$WORK/check.txt")"
"$PACK" setup "$WORK/data" --stub "$STUB" --product "$product" --strict -o "$WORK/setup.exe" 2> "$WORK/build.txt" ||
  fail "building init's setup: $(cat "$WORK/build.txt")"

run_setup "$WORK/setup.exe" /Q
[ "$status" -eq 0 ] || fail "exit status $status"
app="$WINEPREFIX/drive_c/Program Files (x86)/Init Tool"
cmp -s "$app/tool.exe" "$product/tool.exe" || fail "tool.exe is not in $app: $(ls "$WINEPREFIX/drive_c/Program Files (x86)")"
[ -f "$app/docs/notes.txt" ] || fail "docs/notes.txt is missing"
guid=$(tr -d '\r' < "$WORK/data/setup.ini" | sed -n 's/^GUID = //p')
entry="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$guid"
[ "$(reg_value "$entry" DisplayName)" = "Init Tool  1.0" ] || fail "uninstall entry: $(reg_value "$entry" DisplayName)"
user=$(wine_user_dir)
[ -f "$user/Desktop/Init Tool.lnk" ] || fail "no desktop shortcut"

# A mistake stops the build, naming the file and the line.
sed -i 's/^DefaultDir = %ProgramFiles%/DefaultDir = %programfiles%/' "$WORK/data/setup.ini"
line=$(grep -n '^DefaultDir = %programfiles%' "$WORK/data/setup.ini" | cut -d: -f1)
set +e
"$PACK" setup "$WORK/data" --stub "$STUB" --product "$product" -o "$WORK/broken.exe" 2> "$WORK/broken.txt"
status=$?
set -e
[ "$status" -eq 1 ] || fail "a broken setup.ini built with status $status"
[ ! -e "$WORK/broken.exe" ] || fail "a broken setup.ini left a setup program behind"
grep -qF "data/setup.ini:$line: error: DefaultDir: %programfiles% is not replaced here; did you mean %ProgramFiles%?" \
  "$WORK/broken.txt" || fail "no message with file and line: $(cat "$WORK/broken.txt")"
"$PACK" setup "$WORK/data" --stub "$STUB" --product "$product" --no-check -o "$WORK/unchecked.exe" ||
  fail "--no-check does not build"

# A warning stops the build with --strict only.
sed -i 's/^DefaultDir = %programfiles%/DefaultDir = %ProgramFiles%/; s/^\[StartMenue\]/[StartMenu]/' "$WORK/data/setup.ini"
"$PACK" setup "$WORK/data" --stub "$STUB" --product "$product" -o "$WORK/warned.exe" 2> "$WORK/warned.txt" ||
  fail "a warning stopped the build"
grep -q 'warning: the installer reads no group \[StartMenu\]; did you mean \[StartMenue\]?' "$WORK/warned.txt" ||
  fail "no warning: $(cat "$WORK/warned.txt")"
if "$PACK" setup "$WORK/data" --stub "$STUB" --product "$product" --strict -o "$WORK/strict.exe" 2>/dev/null; then
  fail "--strict built a setup with a warning"
fi
[ ! -e "$WORK/strict.exe" ] || fail "--strict left a setup program behind"

# The example product, assembled as `make demo` does.
example="$TESTS_SOURCE/../examples/viewer"
mkdir -p "$WORK/viewer/tools" && cp -r "$example/product/." "$WORK/viewer/"
cp "$WINDOWS_BUILD/examples/viewer/viewer.exe" "$WORK/viewer/"
cp "$WINDOWS_BUILD/examples/viewer/convert.exe" "$WORK/viewer/tools/"
"$PACK" check "$example/setup" --product "$WORK/viewer" --strict 2> "$WORK/example.txt" ||
  fail "the example does not check clean: $(cat "$WORK/example.txt")"
[ ! -s "$WORK/example.txt" ] || fail "the example's check reports: $(cat "$WORK/example.txt")"
pass
