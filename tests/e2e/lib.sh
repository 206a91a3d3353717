# Shared helpers of the end-to-end tests: a fresh work folder, running setups under Wine, the
# Wine prefix's temporary folder. Tests get PACK, STUB, WINE_RUN and TEST_TMP from ctest.
set -euo pipefail
: "${PACK:?}" "${STUB:?}" "${WINE_RUN:?}" "${TEST_TMP:?}" "${WINEPREFIX:?}"
WORK=$TEST_TMP
rm -rf "$WORK" && mkdir -p "$WORK"

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $(basename "$0")"; exit 0; }

# Runs a setup program under Wine; sets $status.
run_setup() {
  local exe=$1; shift
  set +e
  "$WINE_RUN" "$exe" "$@" >"$WORK/wine.out" 2>&1
  status=$?
  set -e
}

# The Unix path of the Windows temporary folder of the prefix's user.
wine_temp_dir() {
  local d
  d=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Local/Temp 2>/dev/null | grep -v /Public/ | head -n 1)
  [ -n "$d" ] || d=$(ls -d "$WINEPREFIX"/drive_c/users/*/Temp 2>/dev/null | head -n 1)
  echo "$d"
}

# GUID-named folders in the temporary folder: what setup runs would leave behind.
temp_listing() {
  local d; d=$(wine_temp_dir)
  [ -n "$d" ] && ls "$d" 2>/dev/null | grep -E '^\{[0-9A-F-]{36}\}$' || true
}

# Writes PREFIX followed by a package of raw file entries, independently of the builder:
# OUT PREFIX NAME CONTENT [NAME CONTENT]...
make_raw_setup() {
  python3 - "$@" <<'PY'
import struct, sys
out, prefix, pairs = sys.argv[1], open(sys.argv[2], 'rb').read(), sys.argv[3:]
at, data, directory = len(prefix), b'', struct.pack('<i', len(pairs) // 2)
for name, content in zip(pairs[0::2], pairs[1::2]):
    name, content = name.encode(), content.encode()
    directory += name + b'\0' + struct.pack('<iiiiIIII', 1, len(content), len(content), at + len(data), 0, 0, 0, 0)
    data += content
with open(out, 'wb') as f:
    f.write(prefix + data + directory + struct.pack('<iii', len(directory), len(directory), len(prefix)) + b'Pack')
PY
}

# Starts a private X display for windows (Xvfb) and exports DISPLAY; it ends with the test.
start_display() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    sleep 1
    if kill -0 "$XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$n"
      trap 'kill $XVFB_PID 2>/dev/null' EXIT
      return 0
    fi
  done
  fail "no X display could be started"
}

# Runs the UI driver: COMMAND TITLE ARGS... It runs beside the program it drives, so it must not
# wait for the Wine server to become idle as the runner does.
ui() { WINEDEBUG=-all wine "$WINDOWS_BUILD/tests/ui_driver.exe" "$@"; }

# Saves a screenshot of the window TITLE as $SCREENSHOTS/NAME.png.
screenshot() {
  local title=$1 name=$2
  mkdir -p "$SCREENSHOTS"
  ui shot "$title" "Z:${WORK//\//\\}\\$name.bmp" && python3 "$TESTS_SOURCE/ui/bmp2png.py" "$WORK/$name.bmp" "$SCREENSHOTS/$name.png"
}

# Sets the prefix's display scale in pixels per inch (96 is the default and removes the setting).
set_scale() {
  if [ "$1" = 96 ]; then
    WINEDEBUG=-all wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
  else
    WINEDEBUG=-all wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  fi
  wineserver -w
}

# The Windows form of a Unix path (Wine maps the Unix root to Z:).
winpath() { local p=${1//\//\\}; echo "Z:$p"; }

# The Unix path of the prefix user's folder in C:\users (Desktop, AppData, ...).
wine_user_dir() { ls -d "$WINEPREFIX"/drive_c/users/* | grep -v -e /Public -e /public | head -n 1; }

# True when a program whose command line matches PATTERN runs in this test's Wine prefix (other
# prefixes on the machine may run programs of the same name).
runs_in_prefix() {
  local pid
  for pid in $(pgrep -f "$1"); do
    tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 0
  done
  return 1
}

# Writes a file with CR LF line ends: crlf FILE <<'EOF' ...
crlf() { sed 's/$/\r/' > "$1"; }

# A registry value as `wine reg query` prints it: KEY NAME.
reg_value() {
  WINEDEBUG=-all wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# The target of a shortcut file, read by lnkinfo (independent of Wine's shell).
lnk_field() {
  lnkinfo "$1" 2>/dev/null | sed -n "s/^[[:space:]]*$2[[:space:]]*: //p" | head -n 1
}
