#!/usr/bin/env bash
# The builder's own round trip: product, list, verify and extract on a small tree with nested
# and empty folders, empty, compressible and incompressible files; contents and file times come
# back unchanged, output is deterministic, verify catches a flipped byte, extract skips names
# that would leave its folder, and names Windows cannot hold and files of 2 GiB are refused.
source "$(dirname "$0")/lib.sh"

tree=$WORK/tree
mkdir -p "$tree/bin/plugins" "$tree/docs/empty folder" "$tree/empty"
head -c 200000 /dev/urandom >"$tree/bin/random.bin"
for i in $(seq 1 3000); do echo "line $i of the licence text, repeated with small changes"; done >"$tree/docs/licence.txt"
: >"$tree/bin/plugins/empty.dll"
printf 'x' >"$tree/one byte"
cp "$PACK" "$tree/bin/builder-binary"
touch -d '2001-02-03 04:05:06.7654321' "$tree/docs/licence.txt"
touch -d '1999-12-31 23:59:59' "$tree/bin/random.bin"

"$PACK" product "$tree" --no-uninstaller -o "$WORK/product.pck" || fail "product failed"

"$PACK" list "$WORK/product.pck" >"$WORK/list.txt" || fail "list failed"
cut -f1,2,5 "$WORK/list.txt" >"$WORK/listed.txt"
cat >"$WORK/expected.txt" <<LIST
D	0	bin\\
F	$(stat -c %s "$tree/bin/builder-binary")	bin\\builder-binary
D	0	bin\\plugins\\
F	0	bin\\plugins\\empty.dll
F	200000	bin\\random.bin
D	0	docs\\
D	0	docs\\empty folder\\
F	$(stat -c %s "$tree/docs/licence.txt")	docs\\licence.txt
D	0	empty\\
F	1	one byte
LIST
diff "$WORK/expected.txt" "$WORK/listed.txt" || fail "list shows other entries than the tree holds"
grep -q $'^F\t[0-9]*\t[0-9]*\t2001-02-03T04:05:06Z\tdocs\\\\licence.txt$' "$WORK/list.txt" || fail "list shows a wrong time"
awk -F'\t' '$5 == "docs\\licence.txt" && $3 >= $2 / 4 { exit 1 }' "$WORK/list.txt" || fail "text was not compressed"
awk -F'\t' '$5 == "bin\\random.bin" && $3 != $2 { exit 1 }' "$WORK/list.txt" || fail "random bytes were not stored raw"

"$PACK" verify "$WORK/product.pck" >/dev/null || fail "verify rejects a sound package"

"$PACK" extract "$WORK/product.pck" "$WORK/out" || fail "extract failed"
diff -r "$tree" "$WORK/out" || fail "extracted tree differs"
(cd "$tree" && find . -type f -exec stat -c '%n %.7Y' {} + | sort) >"$WORK/times.src"
(cd "$WORK/out" && find . -type f -exec stat -c '%n %.7Y' {} + | sort) >"$WORK/times.out"
diff "$WORK/times.src" "$WORK/times.out" || fail "file times differ after extraction"

"$PACK" product "$tree" --no-uninstaller -o "$WORK/again.pck" && cmp -s "$WORK/product.pck" "$WORK/again.pck" ||
  fail "two runs over the same tree differ"

# A flipped byte inside a block: a package of the licence alone has its block at offset 0.
mkdir -p "$WORK/one"
cp -p "$tree/docs/licence.txt" "$WORK/one/"
"$PACK" product "$WORK/one" --no-uninstaller -o "$WORK/one.pck" || fail "product of one file failed"
"$PACK" verify "$WORK/one.pck" >/dev/null || fail "verify rejects a sound package"
cp "$WORK/one.pck" "$WORK/flipped.pck"
byte=$(od -An -tu1 -j 100 -N 1 "$WORK/flipped.pck" | tr -d ' ')
printf "\\$(printf '%03o' $((byte ^ 0x10)))" | dd of="$WORK/flipped.pck" bs=1 seek=100 conv=notrunc status=none
cmp -s "$WORK/one.pck" "$WORK/flipped.pck" && fail "the byte was not flipped"
set +e
"$PACK" verify "$WORK/flipped.pck" >"$WORK/verify.txt" 2>&1
status=$?
set -e
[ "$status" -eq 1 ] || fail "verify exit status $status for a flipped byte"
grep -q '^FAILED' "$WORK/verify.txt" || fail "verify names no damaged entry: $(cat "$WORK/verify.txt")"

# Entry names that would leave the target folder are skipped and reported; the others are written.
python3 - "$WORK/hostile.pck" <<'PY'
import struct, sys
entries = [(b'..\\escape.txt', b'out'), (b'sub\\..\\..\\up.txt', b'up'), (b'ok.txt', b'fine')]
data, directory, at = b'', struct.pack('<i', len(entries)), 0
for name, content in entries:
    directory += name + b'\0' + struct.pack('<iiiiIIII', 1, len(content), len(content), at, 0, 0, 0, 0)
    data += content
    at += len(content)
open(sys.argv[1], 'wb').write(data + directory + struct.pack('<iii', len(directory), len(directory), 0) + b'Pack')
PY
mkdir -p "$WORK/jail/target"
set +e
"$PACK" extract "$WORK/hostile.pck" "$WORK/jail/target" 2>"$WORK/hostile.txt"
status=$?
set -e
[ "$status" -eq 1 ] || fail "extracting hostile names gives exit status $status"
[ "$(cat "$WORK/jail/target/ok.txt")" = fine ] || fail "the safe entry after the hostile ones was not written"
[ -z "$(find "$WORK/jail" -name escape.txt -o -name up.txt)" ] || fail "an entry was written outside the target"
[ "$(grep -c skipped "$WORK/hostile.txt")" -eq 2 ] || fail "the skipped entries are not reported: $(cat "$WORK/hostile.txt")"

# An output inside the folder being packed would be read back into itself.
set +e
"$PACK" product "$tree" --no-uninstaller -o "$tree/docs/self.pck" 2>/dev/null
status=$?
set -e
[ "$status" -eq 2 ] || fail "an output inside the packed folder gives exit status $status"
[ ! -e "$tree/docs/self.pck" ] || fail "an output inside the packed folder was written"

# Names Windows would not hold as written are refused with the file's name: a device name (the
# device would be opened in place of the file) and a name ending in a dot or blank (shortened).
for name in aux.txt trail. "docs/Com1.tar.gz" "trail "; do
  rm -rf "$WORK/names" && mkdir -p "$WORK/names/docs"
  printf 'fine' >"$WORK/names/fine.txt"
  printf 'x' >"$WORK/names/$name"
  set +e
  "$PACK" product "$WORK/names" --no-uninstaller -o "$WORK/names.pck" 2>"$WORK/names.txt"
  status=$?
  set -e
  [ "$status" -eq 1 ] || fail "\"$name\" gives exit status $status"
  grep -qF "$WORK/names/$name: " "$WORK/names.txt" || fail "the error does not name \"$name\": $(cat "$WORK/names.txt")"
  [ ! -e "$WORK/names.pck" ] || fail "\"$name\" was packed"
done

# Files of 2 GiB and more cannot be entries (sizes are signed 32-bit numbers).
mkdir -p "$WORK/huge"
truncate -s 2G "$WORK/huge/big.bin"
set +e
"$PACK" product "$WORK/huge" --no-uninstaller -o "$WORK/huge.pck" 2>"$WORK/huge.txt"
status=$?
set -e
[ "$status" -eq 1 ] || fail "a 2 GiB file gives exit status $status"
grep -q 'big.bin.*2 GiB' "$WORK/huge.txt" || fail "the error does not name the file and the reason"
[ ! -e "$WORK/huge.pck" ] || fail "a failed run leaves its output behind"
pass
