#!/usr/bin/env bash
# The wizard on a display scaled to 150 % (144 pixels per inch): the window, every control and the
# fonts grow with the scale instead of being stretched as a picture; so does the start-menu chooser. The prefix's scale is set
# back when the test ends.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wizard_lib.sh"
start_display
trap 'set_scale 96; kill $XVFB_PID 2>/dev/null' EXIT
make_product
make_data </dev/null
printf 'Licence terms.\r\n' > "$data/licence.txt"
build_setup
set_scale 144
start_setup
read -r _ _ _ _ client_w client_h < <(ui geometry "$title" | tr -d '\r')
[ "$client_w x $client_h" = "720 x 503" ] || fail "client area at 150 %: $client_w x $client_h"
ui press "$title" 6
# Each place and size is the one at 96 pixels per inch times 1.5, rounded.
for pair in "13:15 15 683 285" "14:15 312 683 23" "6:480 461 98 33" "12:0 75 720 375"; do
  [ "$(ui geometry "$title" "${pair%%:*}" | tr -d '\r')" = "${pair#*:}" ] ||
    fail "control ${pair%%:*} at 150 %: $(ui geometry "$title" "${pair%%:*}")"
done
screenshot "$title" wizard-scaled-150 || fail "no screenshot"
# The start-menu chooser grows the same way: 250 x 350 and its tree at 10, 10, 230 x 280.
ui press "$title" 14
ui press "$title" 6
ui press "$title" 23
chooser=" Select Directory"
read -r _ _ _ _ client_w client_h < <(ui geometry "$chooser" | tr -d '\r')
[ "$client_w x $client_h" = "375 x 525" ] || fail "chooser's client area at 150 %: $client_w x $client_h"
[ "$(ui geometry "$chooser" 38 | tr -d '\r')" = "15 15 345 420" ] || fail "tree at 150 %: $(ui geometry "$chooser" 38)"
screenshot "$chooser" start-menu-chooser-scaled-150 || fail "no screenshot"
ui close "$chooser"
ui gone "$chooser" || fail "the chooser stayed after its close box"
ui press "$title" 7
setup_ended
pass
