#!/usr/bin/env bash
# The whole job in one step: builds the example product's setup program with the builder,
# installs it quietly under Wine in a private prefix, shows what the installation left, and
# removes it again with its uninstaller (a file the setup's script wrote stays, as a user's would).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
[[ "$build" = /* ]] || build=$top/$build
demo=$build/demo
export WINEPREFIX=$demo/wineprefix
rm -rf "$demo/product" "$demo/setup" && mkdir -p "$demo/product/tools"

echo "== Building the setup program of the example product"
cp -r "$top/examples/viewer/product/." "$demo/product/"
cp "$build/windows/examples/viewer/viewer.exe" "$demo/product/"
cp "$build/windows/examples/viewer/convert.exe" "$demo/product/tools/"
"$build/dist/korrivant-pack" setup "$top/examples/viewer/setup" --stub "$build/dist/korrivant-setup.exe" \
  --product "$demo/product" -o "$demo/korrivant-viewer-setup.exe"
ls -l "$demo/korrivant-viewer-setup.exe" | awk '{print "  " $NF ": " $5 " bytes"}'
"$build/dist/korrivant-pack" list "$demo/korrivant-viewer-setup.exe" | sed 's/^/  /'

echo "== Installing it: korrivant-viewer-setup.exe /Q (under Wine, prefix $WINEPREFIX)"
status=0
LANG=en_US.UTF-8 "$top/scripts/wine-run.sh" "$demo/korrivant-viewer-setup.exe" /Q >/dev/null 2>&1 || status=$?
echo "  exit code: $status"

app="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant/Viewer"
user=$(ls -d "$WINEPREFIX"/drive_c/users/* | grep -v -i /public | head -n 1)
echo "== Files in C:\\Program Files (x86)\\Korrivant\\Viewer"
(cd "$app" && find . -type f | sort | while read -r f; do printf '  %-28s %8s bytes  %s\n' "${f#./}" "$(stat -c %s "$f")" "$(date -u -r "$f" +%FT%TZ)"; done)

show_link() {
  printf '  %s\n' "${1#$WINEPREFIX/drive_c/}"
  lnkinfo "$1" 2>/dev/null | sed -n 's/^[[:space:]]*\(Local path\|Working directory\|Command line arguments\|Icon location\)[[:space:]]*: /      \1: /p'
}
echo "== Shortcuts"
show_link "$user/Desktop/Korrivant Viewer.lnk"
for link in "$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Korrivant Viewer"/*.lnk; do show_link "$link"; done

echo "== Uninstall entry (HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall)"
WINEDEBUG=-all wine reg query 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\{3D2C1B0A-9F8E-4D7C-A6B5-C4D3E2F1A0B9}' 2>/dev/null |
  tr -d '\r' | sed -n 's/^    /  /p'

echo "== uninstall.dat"
tr -d '\r' < "$app/uninstall.dat" | sed 's/^/  /'
echo "== installed.txt, written by the setup's script"
tr -d '\r' < "$app/installed.txt" | sed 's/^/  /'

echo "== Removing it: uninstall.exe /Q, as Windows' list of programs runs it"
status=0
LANG=en_US.UTF-8 "$top/scripts/wine-run.sh" "$app/uninstall.exe" /Q >/dev/null 2>&1 || status=$?
echo "  exit code: $status"
for _ in $(seq 1 50); do [ -e "$app" ] || break; sleep 0.2; done
if [ -e "$app" ]; then echo "  left in the program folder:"; (cd "$app" && find . | sed 's/^/    /'); else echo "  the program folder is gone"; fi
[ -e "$user/Desktop/Korrivant Viewer.lnk" ] && echo "  the desktop link is still there" || echo "  the desktop link is gone"
