# Fixtures of the wizard tests: a product, setup data with pictures and documents, and helpers
# that read the wizard window's controls. Sourced after lib.sh.
mark="$WINDOWS_BUILD/tests/mark_program.exe"
guid="{7A2B3C4D-1E2F-4A5B-9C6D-B1C2D3E4F5A6}"
title=" Korrivant Viewer 1.2"

# The state of control ID: "visible enabled checked".
state() { ui state "$title" "$1" | tr -d '\r'; }
text() { ui text "$title" "$1" | tr -d '\r'; }
items() { ui items "$title" "$1" | tr -d '\r'; }
visible() { [ "$(state "$1" | cut -d' ' -f1)" = 1 ]; }

# A 24-bit picture of W x H with a vertical blue gradient: FILE W H.
make_bmp() {
  python3 - "$@" <<'PY'
import struct, sys
path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
stride = (w * 3 + 3) & ~3
rows = b''.join((bytes([200, 120 + y * 100 // h, 40 + y * 60 // h]) * w).ljust(stride, b'\0') for y in range(h))
header = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
open(path, 'wb').write(b'BM' + struct.pack('<IHHI', 14 + 40 + len(rows), 0, 0, 54) + header + rows)
PY
}

# A 32 x 32 icon of 32-bit pixels: an orange disc on a transparent ground.
make_ico() {
  python3 - "$1" <<'PY'
import struct, sys
size = 32
pixels = b''
for y in range(size):
    for x in range(size):
        inside = (x - 15.5) ** 2 + (y - 15.5) ** 2 < 14 ** 2
        pixels += bytes([0, 128, 255, 255]) if inside else bytes(4)
mask = bytes(size * 4 * size // 32)
image = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0) + pixels + mask
entry = struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), 6 + 16)
open(sys.argv[1], 'wb').write(struct.pack('<HHH', 0, 1, 1) + entry + image)
PY
}

# The product (a program and a readme) in $WORK/product.
make_product() {
  product=$WORK/product && mkdir -p "$product"
  cp "$mark" "$product/viewer.exe"
  printf 'read me\r\n' > "$product/readme.txt"
}

# Setup data in $WORK/data: setup.ini with the [UserTask] lines given on stdin, English texts,
# AfterSetup and WhileSetup stand-ins, pictures. Documents are added by the test.
make_data() {
  data=$WORK/data && mkdir -p "$data"
  marks=$WORK/marks && mkdir -p "$marks"
  cp "$mark" "$data/after.exe"
  crlf "$data/setup.ini" <<INI
[Info]
Titel = Korrivant Viewer
Version = 1.2
GUID = $guid
Web = https://example.org/viewer
Date = 2026-12-01
Author = Ann Example
EMail = ann@example.org
PrgSize = 12 MB
[Settings]
Language = english.lng#9|
ProgExe = viewer.exe
DefaultDir = %ProgramFiles%Korrivant\\Viewer
[StartMenue]
DefaultDir = Korrivant Viewer
ProgLink = Viewer
[Task]
Desktop = 1
StartMenu = 1
StartProg = 1
[UserTask]
AfterSetup = after.exe
AfterParam = $(winpath "$marks/after.txt")
$(cat)
INI
  crlf "$data/english.lng" <<'INI'
[Page01]
CopyRight = (c) 2026 Korrivant test
INI
  make_bmp "$data/splash.bmp" 130 300
  make_ico "$data/header.ico"
}

build_setup() {
  "$PACK" setup "$data" --stub "$STUB" --product "$product" -o "$WORK/setup.exe" >/dev/null || fail "the builder failed"
}

# Starts the setup without switches in the background; $setup_pid is its runner.
start_setup() {
  "$WINE_RUN" "$WORK/setup.exe" "$@" >"$WORK/setup.out" 2>&1 &
  setup_pid=$!
  ui wait "$title" 60000 || fail "no wizard window"
}

# Waits for the setup to end; fails on another exit status than 0.
setup_ended() {
  ui gone "$title" 20000 || fail "the wizard window stayed"
  local status=0
  wait "$setup_pid" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status"
}

program_folder="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant/Viewer"

# Each wizard test starts without an earlier installation of the viewer.
rm -rf "$program_folder"
WINEDEBUG=-all wine reg delete "HKCU\\Software\\Korrivant\\$guid" /f >/dev/null 2>&1 || true
WINEDEBUG=-all wine reg delete "HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$guid" /f >/dev/null 2>&1 || true
