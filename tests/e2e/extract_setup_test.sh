#!/usr/bin/env bash
# The setup program extracts its whole setup package into its temporary folder. The folder is
# removed at the end by deleting the files directly inside it, without entering subfolders, so a
# package with setup.ini and sub\deeper\f.txt leaves exactly sub\deeper\f.txt behind: with its
# bytes and its last-write time, in a GUID-named folder of the temporary folder.
source "$(dirname "$0")/lib.sh"

# Writes STUB followed by a raw package with a folder entry and two files, one of them with
# a last-write time of 2021-03-04 05:06:07 UTC.
python3 - "$WORK/setup.exe" "$STUB" <<'PY'
import struct, sys
out, prefix = sys.argv[1], open(sys.argv[2], 'rb').read()
filetime = (1614834367 * 10000000) + 116444736000000000
entries = [(b'sub\\', 0, b'', 0), (b'setup.ini', 1, b'[Settings]\r\n', filetime),
           (b'sub\\deeper\\f.txt', 1, b'deep bytes\r\n', filetime)]
data, directory, at = b'', struct.pack('<i', len(entries)), len(prefix)
for name, kind, content, time in entries:
    directory += name + b'\0' + struct.pack('<iiiiIIII', kind, len(content), len(content), at,
                                            time & 0xFFFFFFFF, time >> 32, time & 0xFFFFFFFF, time >> 32)
    data += content
    at += len(content)
with open(out, 'wb') as f:
    f.write(prefix + data + directory + struct.pack('<iii', len(directory), len(directory), len(prefix)) + b'Pack')
PY

temp=$(wine_temp_dir)
[ -d "$temp" ] || fail "no temporary folder found in the Wine prefix"
before=$(temp_listing)
run_setup "$WORK/setup.exe" /Q
[ "$status" -eq 0 ] || fail "exit status $status"
new=$(comm -13 <(echo "$before") <(temp_listing))
[ "$(echo "$new" | grep -c .)" -eq 1 ] || fail "expected one folder left behind, found: '$new'"
left="$temp/$new"
trap 'rm -rf "$left"' EXIT

files=$(cd "$left" && find . -type f | sort)
[ "$files" = "./sub/deeper/f.txt" ] || fail "files left behind: $files"
cmp -s <(printf 'deep bytes\r\n') "$left/sub/deeper/f.txt" || fail "wrong bytes: $(od -c "$left/sub/deeper/f.txt")"
[ "$(stat -c %Y "$left/sub/deeper/f.txt")" = 1614834367 ] || fail "wrong time: $(stat -c %y "$left/sub/deeper/f.txt")"
pass
