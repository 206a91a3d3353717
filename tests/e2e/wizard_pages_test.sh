#!/usr/bin/env bash
# The wizard's pages under Xvfb with an RTF licence and a plain-text readme: every page's
# controls, Next held back until the licence is accepted and the choice kept across Back, Back
# from the last page to the information page, then Cancel: nothing installed, no AfterSetup.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wizard_lib.sh"
start_display
make_product
make_data </dev/null
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b Licence terms} of the viewer.\\par Use it kindly.\\par}' > "$data/licence.rtf"
printf 'The viewer shows pictures.\r\n{\\rtf1 not rich text here}\r\n' > "$data/readme.txt"
build_setup
before=$(temp_listing)
start_setup

# 1 Welcome.
[ "$(text 27 | head -n 1)" = "Welcome to the installation of" ] || fail "welcome title: '$(text 27)'"
[ "$(text 29)" = "(c) 2026 Korrivant test" ] || fail "copyright: '$(text 29)'"
[ "$(text 4)" = "https://example.org/viewer" ] || fail "web link: '$(text 4)'"
for id in 26 30 4 6 7; do visible $id || fail "control $id hidden on the welcome page"; done
for id in 1 12 16 10 31 5 8 9; do visible $id && fail "control $id shown on the welcome page"; done
[ "$(text 6)/$(text 7)" = "Next >/Cancel" ] || fail "buttons: '$(text 6)/$(text 7)'"
read -r _ _ _ _ client_w client_h < <(ui geometry "$title" | tr -d '\r')
[ "$client_w x $client_h" = "480 x 335" ] || fail "client area $client_w x $client_h"
[ "$(ui geometry "$title" 13 | tr -d '\r')" = "10 10 455 190" ] || fail "licence viewer at $(ui geometry "$title" 13)"
screenshot "$title" wizard-1-welcome || fail "no screenshot"

# 2 Licence: rich text shown as text, Next disabled until accepted.
ui press "$title" 6 || fail "Next on the welcome page"
visible 12 || fail "no licence page"
[ "$(text 17)" = "Licence Agreement" ] || fail "licence header: '$(text 17)'"
[ "$(text 13 | head -n 1)" = "Licence terms of the viewer." ] || fail "licence text: '$(text 13)'"
[ "$(state 15)" = "1 1 1" ] || fail "AcceptNo not selected at first: $(state 15)"
[ "$(state 6)" = "1 0 0" ] || fail "Next enabled before the licence was accepted: $(state 6)"
ui press "$title" 6 && fail "a disabled Next could be pressed"
ui press "$title" 14
[ "$(state 6)" = "1 1 0" ] || fail "Next disabled after accepting: $(state 6)"
screenshot "$title" wizard-2-licence || fail "no screenshot"
ui press "$title" 15
[ "$(state 6)" = "1 0 0" ] || fail "Next enabled after refusing again: $(state 6)"
ui press "$title" 14
ui press "$title" 5
visible 26 || fail "Back from the licence page does not show the welcome page"
visible 5 && fail "Back shown on the welcome page"
ui press "$title" 6
[ "$(state 14)/$(state 6)" = "1 1 1/1 1 0" ] || fail "the accepted licence was not kept: $(state 14)/$(state 6)"

# 3 Settings.
ui press "$title" 6
visible 16 || fail "no settings page"
[ "$(text 17)" = "Setup Settings" ] || fail "settings header: '$(text 17)'"
[ "$(text 19)" = 'C:\Program Files (x86)\Korrivant\Viewer' ] || fail "program folder: '$(text 19)'"
[ "$(text 22)" = 'Korrivant Viewer\' ] || fail "start-menu folder: '$(text 22)'"
[ "$(state 25)" = "1 1 1" ] || fail "desktop icon box: $(state 25)"
ui press "$title" 24
[ "$(state 22 | cut -d' ' -f2)$(state 23 | cut -d' ' -f2)" = "00" ] || fail "NoStartMenu left the start-menu choice enabled"
screenshot "$title" wizard-3-settings || fail "no screenshot"
ui press "$title" 24
[ "$(state 22 | cut -d' ' -f2)$(state 23 | cut -d' ' -f2)" = "11" ] || fail "the start-menu choice stayed disabled"

# 4 Information: a .txt document is plain text, RTF markup and all.
ui press "$title" 6
visible 10 || fail "no information page"
[ "$(text 17)/$(text 2)" = "Information/A short description of the program" ] || fail "information header"
[ "$(text 11 | sed -n 2p)" = '{\rtf1 not rich text here}' ] || fail "readme not shown as plain text: '$(text 11)'"
screenshot "$title" wizard-4-information || fail "no screenshot"

# 5 Ready, and Back to the information page with its header.
ui press "$title" 6
for id in 31 30 5 8 7 4; do visible $id || fail "control $id hidden on the last page"; done
for id in 1 10 6 9 36 37; do visible $id && fail "control $id shown on the ready page"; done
[ "$(text 34)" = "Required disk space: 12 MB" ] || fail "status line: '$(text 34)'"
[ "$(text 33)" = "Click 'Install' to start installation!" ] || fail "hint: '$(text 33)'"
screenshot "$title" wizard-5-ready || fail "no screenshot"
ui press "$title" 5
visible 10 || fail "Back from the last page does not show the information page"
[ "$(text 17)/$(text 2)" = "Information/A short description of the program" ] || fail "header after Back: '$(text 17)'"
visible 8 && fail "Install shown on the information page"
ui press "$title" 6

# Cancel: nothing installed, no AfterSetup, the temporary folder removed.
ui press "$title" 7
setup_ended
[ -e "$program_folder" ] && fail "Cancel left a program folder"
[ -e "$marks/after.txt" ] && fail "AfterSetup ran after Cancel"
[ "$(temp_listing)" = "$before" ] || fail "the temporary folder was left behind"
pass
