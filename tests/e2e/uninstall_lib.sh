# Fixtures of the uninstaller tests: a setup using every task kind, start-menu and desktop links,
# an association and the updater's language file; snapshots of the Wine prefix (the files below
# drive_c and the registry keys the setup touches). Sourced after lib.sh.
probes=$WINDOWS_BUILD/tests
guid="{5B1E2C3D-4A5F-4E6D-8C7B-9A8F7E6D5C4B}"
user=$(wine_user_dir)
app="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant/Removable"
desktop="$user/Desktop"
menu="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Korrivant Removable"
uninstall_key="HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$guid"
# Wine's menu builder would copy every start-menu link into the Unix desktop's menus.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Registry keys whose content the snapshot holds; a missing key is noted as missing.
snapshot_keys=(
  'HKCU\Software'
  'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall'
  'HKLM\Software\Wow6432Node\KorrivantRemovable'
  'HKLM\Software\KorrivantRemovable'
  'HKCR\.kvr' 'HKCR\kvr_auto_file' 'HKCR\Applications\removable.exe' 'HKCR\KorrivantRemovable.Class'
)

# Writes the snapshot of the prefix into the folder $1.
snapshot() {
  local out=$1 key i=0
  rm -rf "$out" && mkdir -p "$out"
  wineserver -w
  # Files and folders below drive_c, with their sizes; Wine's own churn is left out.
  (cd "$WINEPREFIX/drive_c" && find . \( -path './windows' -o -path './users/*/AppData/Local/Temp' \
    -o -path './ProgramData/Microsoft/Windows/Start Menu' -o -path './users/*/AppData/Local/Microsoft' \) -prune \
    -o -printf '%p %y %s\n' | LC_ALL=C sort) >"$out/files.txt"
  for key in "${snapshot_keys[@]}"; do
    i=$((i + 1))
    if wine reg export "$key" "$(winpath "$out/key$i.reg")" /y >/dev/null 2>&1; then
      # Wine's own keys (its menu builder's bookkeeping, ...) are left out.
      iconv -f UTF-16LE -t UTF-8 "$out/key$i.reg" | tr -d '\r' |
        awk '/^\[/ { skip = index($0, "\\Software\\Wine") > 0 } !skip' >"$out/key$i.txt"
      rm -f "$out/key$i.reg"
    else
      echo "missing $key" >"$out/key$i.txt"
    fi
  done
}

# Compares two snapshots; prints the differences.
same_snapshot() { diff -r "$1" "$2"; }

remove_everything() {
  rm -rf "$app" "$menu" "$desktop/Removable.lnk" "$desktop/Removable Desk.lnk" "$desktop/Removable Web.lnk" \
    "$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/StartUp/Removable Startup.lnk" \
    "$user/AppData/Roaming/KorrivantRemovable"
  rmdir "$WINEPREFIX/drive_c/Program Files (x86)/Korrivant" 2>/dev/null || true
  for key in 'HKCU\Software\KorrivantRemovable' 'HKLM\Software\KorrivantRemovable' 'HKCR\KorrivantRemovable.Class' \
    'HKCR\.kvr' 'HKCR\kvr_auto_file' 'HKCR\Applications\removable.exe' \
    'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.kvr' \
    "HKCU\\Software\\Korrivant\\$guid" "$uninstall_key"; do
    wine reg delete "$key" /f >/dev/null 2>&1 || true
  done
  wine reg delete 'HKCU\Software\Korrivant' /f >/dev/null 2>&1 || true
  wineserver -w
}

# The product and its setup data in $WORK; the setup program is $WORK/setup.exe. Extra lines for
# setup.ini's [Task] group come on stdin.
make_removable_setup() {
  product=$WORK/product && mkdir -p "$product/bin" "$product/docs"
  cp "$WINDOWS_BUILD/tests/mark_program.exe" "$product/removable.exe"
  cp "$probes/order_probe.exe" "$product/bin/probe.exe"
  cp "$probes/register_probe.dll" "$product/register_probe.dll"
  printf 'help\r\n' >"$product/docs/help.html"
  crlf "$product/settings.ini" <<'INI'
[Main]
Key = v1
INI
  data=$WORK/data && mkdir -p "$data"
  printf 'copied payload\r\n' >"$data/payload.txt"
  crlf "$data/english.lng" <<'INI'
[Install]
Uninstall = Remove it
INI
  printf 'updater texts\r\n' >"$data/english.upd"
  crlf "$data/setup.ini" <<INI
[Info]
Titel = Korrivant Removable
Version = 2.5
GUID = $guid
Web = https://example.org/removable
[Settings]
Language = english.lng#9|
ProgExe = removable.exe
DefaultDir = %ProgramFiles%Korrivant\\Removable
[StartMenue]
DefaultDir = Korrivant Removable
ProgLink = Removable
Help = docs\\help.html
URL = https://example.org/removable
Exe = bin\\probe.exe
IUpdater = 1
Unistall = 1
[Task]
Desktop = 1
StartMenu = 1
$(cat)
[UserTask]
Uninst1Prog = removable.exe
Uninst1Param = $(winpath "$WORK/before-uninst.txt")
Uninst2Prog = removable.exe
Uninst2Param = $(winpath "$WORK/after-uninst.txt")
Number = 14
Task1 = 0|Removable Desk|removable.exe|-1||/desk
Task2 = 1|Tools\\Removable Viewer|removable.exe|0|removable.exe|/menu
Task3 = 4|Removable Startup|bin\\probe.exe|-1|
Task4 = 2|Removable Web|https://example.org/web|-1|
Task5 = 3|Removable Menu Web|https://example.org/menu|-1|
Task6 = 5|fresh.txt|payload.txt|%ProgDir%data\\
Task7 = 5|copied.txt|payload.txt|%AppData%KorrivantRemovable\\sub\\
Task8 = 6|2147483649|Software\\KorrivantRemovable\\Deep|Path|%ProgDir%data
Task9 = 6|2147483650|Software\\KorrivantRemovable|Where|%InstallDir%
Task10 = 6|2147483648|KorrivantRemovable.Class|Name|classes root value
Task11 = 7|nothing
Task12 = 8|settings.ini|Main|Key|v2
Task13 = 9|%ProgDir%|register_probe.dll|1
Task14 = 10|removable.exe|kvr|Removable document|0|removable.exe|
INI
  "$PACK" setup "$data" --stub "$STUB" --product "$product" -o "$WORK/setup.exe" >/dev/null || fail "the builder failed"
}

# The Unix path of the uninstaller that the uninstall entry names, and its quiet command line.
uninstall_string() { reg_value "$uninstall_key" UninstallString; }
quiet_uninstall_string() { reg_value "$uninstall_key" QuietUninstallString; }
unix_path_of() { local p=$1; p=${p#\"}; p=${p%%\"*}; winepath -u "$p" 2>/dev/null; }
