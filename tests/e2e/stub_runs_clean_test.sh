#!/usr/bin/env bash
# The setup program, with a package appended, runs under Wine, exits with 0 and leaves no
# temporary folder behind: quietly, and through its wizard, which Cancel ends.
source "$(dirname "$0")/lib.sh"

make_raw_setup "$WORK/setup.exe" "$STUB" "setup.ini" "[Settings]"
"$PACK" list "$WORK/setup.exe" | grep -q $'\tsetup.ini$' || fail "the builder does not list the appended entry"

[ -d "$(wine_temp_dir)" ] || fail "no temporary folder found in the Wine prefix"
for args in "/Q" "/R:0 \"\" /Q"; do
  before=$(temp_listing)
  run_setup "$WORK/setup.exe" $args
  [ "$status" -eq 0 ] || fail "exit status $status for '$args'"
  after=$(temp_listing)
  [ "$before" = "$after" ] || fail "temporary folder left behind for '$args': $(diff <(echo "$before") <(echo "$after"))"
done

# Without switches the wizard opens, titled after the unknown product.
start_display
before=$(temp_listing)
"$WINE_RUN" "$WORK/setup.exe" >"$WORK/wine.out" 2>&1 &
setup_pid=$!
ui wait " --- unkown ---" 60000 || fail "no wizard window without switches"
ui press " --- unkown ---" 7 || fail "no Cancel button"
status=0
wait "$setup_pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status through the wizard"
[ "$(temp_listing)" = "$before" ] || fail "temporary folder left behind by the wizard"
pass
