#!/usr/bin/env bash
# Hostile and damaged uninstall.dat files: a record naming a file in the Windows folder, a file
# name going up out of the program folder, a link outside the desktop, a ProgDir that is not the
# uninstaller's folder, a missing file. Each is refused: with /Q by exit code 3, without it by a
# message naming the line; nothing is removed, neither outside the product nor of it.
source "$(dirname "$0")/lib.sh"
start_display
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
app="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Hostile"
victims="$WINEPREFIX/drive_c/KorrivantVictims"
user=$(wine_user_dir)
cleanup() {
  rm -rf "$app" "$victims" "$user/Desktop/Hostile.lnk"
  WINEDEBUG=-all wine reg delete 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Hostile' /f >/dev/null 2>&1 || true
}
cleanup
trap 'cleanup; kill $XVFB_PID 2>/dev/null' EXIT

product=$WORK/product && mkdir -p "$product" && printf 'app\r\n' >"$product/app.txt"
data=$WORK/data && mkdir -p "$data"
crlf "$data/setup.ini" <<'INI'
[Info]
Titel = Hostile
[Settings]
ProgExe = app.txt
DefaultDir = %ProgramFiles%Korrivant Hostile
[StartMenue]
ProgLink = Hostile
[Task]
Desktop = 1
INI
"$PACK" setup "$data" --stub "$STUB" --product "$product" -o "$WORK/setup.exe" >/dev/null || fail "the builder failed"
run_setup "$WORK/setup.exe" /Q
[ "$status" = 0 ] && [ -f "$app/uninstall.exe" ] || fail "the installation"
cp "$app/uninstall.dat" "$WORK/good.dat"
mkdir -p "$victims" && printf 'victim\r\n' >"$victims/victim.txt"
win_ini="$WINEPREFIX/drive_c/windows/win.ini"
[ -f "$win_ini" ] || printf '[windows]\r\n' >"$win_ini"

# The product is all there, and so are the victims.
intact() {
  [ -f "$app/app.txt" ] && [ -f "$app/uninstall.exe" ] && [ -f "$app/uninstall.dat" ] || fail "$1: the product was touched"
  [ -f "$user/Desktop/Hostile.lnk" ] || fail "$1: the desktop link was removed"
  [ -f "$victims/victim.txt" ] && [ -f "$win_ini" ] || fail "$1: a file outside the product was removed"
  [ -n "$(reg_value 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Hostile' UninstallString)" ] ||
    fail "$1: the uninstall entry was removed"
}

# hostile NAME SED-EXPRESSION: uninstall.dat changed so, run with /Q.
hostile() {
  sed "$2" "$WORK/good.dat" >"$app/uninstall.dat"
  run_setup "$app/uninstall.exe" /Q
  [ "$status" = 3 ] || fail "$1: exit status $status"
  intact "$1"
}
hostile "a file in the Windows folder" 's/^Number = 0/Number = 1\r\nTask1 = 5|C:\\windows\\win.ini/'
hostile "a file name going up" 's/^F0001 = app.txt/F0001 = ..\\..\\KorrivantVictims\\victim.txt/'
hostile "a second file going up" 's/^\(F0001 = app.txt\r\)$/\1\nF0002 = ..\\..\\KorrivantVictims\\victim.txt\r/'
hostile "a desktop link elsewhere" 's/^Number = 0/Number = 1\r\nTask1 = 0|C:\\KorrivantVictims\\victim.txt/'
hostile "another program folder" 's/^ProgDir = .*/ProgDir = C:\\KorrivantVictims\\\r/'
hostile "a desktop icon elsewhere" 's/^DesktopIcon = .*/DesktopIcon = C:\\KorrivantVictims\\victim.txt\r/'
rm "$app/uninstall.dat"
run_setup "$app/uninstall.exe" /Q
[ "$status" = 3 ] || fail "a missing uninstall.dat: exit status $status"

# Without /Q the refusal is a message naming the line; nothing happens after it either.
sed 's/^Number = 0/Number = 1\r\nTask1 = 5|C:\\windows\\win.ini/' "$WORK/good.dat" >"$app/uninstall.dat"
wine "$app/uninstall.exe" >/dev/null 2>&1 &
uninstall_pid=$!
error=" uninstall Program"
ui wait "$error" 30000 || fail "no message for the hostile file"
statics=$(ui statics "$error" | tr -d '\r')
grep -qF 'Uninstalling Program Not possible.' <<<"$statics" || fail "message: $statics"
grep -qF '[UserTask] Task1 = 5|C:\windows\win.ini: a file in the Windows folder' <<<"$statics" || fail "message: $statics"
grep -qF 'Nothing was removed.' <<<"$statics" || fail "message: $statics"
screenshot "$error" uninstaller-refused || fail "no screenshot"
ui click "$error" 1
wait $uninstall_pid && fail "the refusal ended with 0"
intact "the window"
cp "$WORK/good.dat" "$app/uninstall.dat"
intact "the end"

# The good file removes the product, and only it.
run_setup "$app/uninstall.exe" /Q
[ "$status" = 0 ] || fail "the good uninstall.dat: exit status $status"
[ ! -e "$app" ] && [ ! -e "$user/Desktop/Hostile.lnk" ] || fail "the product stayed"
[ -f "$victims/victim.txt" ] && [ -f "$win_ini" ] || fail "a file outside the product was removed"
pass
