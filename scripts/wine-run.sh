#!/usr/bin/env bash
# Runs a Windows program under Wine in the build tree's private prefix, created once with
# wineboot and reused. Waits for the Wine server so that files and registry are written when
# this returns. The program's exit status is passed on.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
# Without the menu builder, the links a setup makes stay in the prefix instead of also becoming
# menu entries of the Unix desktop.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
export WINEARCH=${WINEARCH:-win64}
wine=$(command -v wine || echo /usr/lib/wine/wine)

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  (flock 9
   if [ ! -f "$WINEPREFIX/system.reg" ]; then
     "$wine" wineboot --init >/dev/null 2>&1
     # A virtual desktop: Wine then draws captions and frames itself, as Windows does, so that
     # screenshots taken under Xvfb (which has no window manager) show whole windows.
     "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
     "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
     wineserver -w
     # Wine links the user's Desktop, Documents, ... to the Unix home folder; tests want them
     # inside the prefix, where every shortcut and file a setup makes can be found and removed.
     for link in "$WINEPREFIX"/drive_c/users/*/*; do
       if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
     done
   fi) 9>"$WINEPREFIX.lock"
fi
"$wine" "$@"
status=$?
wineserver -w
exit $status
