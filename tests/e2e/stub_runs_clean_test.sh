#!/usr/bin/env bash
# The setup program, with a package appended, runs under Wine, exits with 0 and leaves no
# temporary folder behind.
source "$(dirname "$0")/lib.sh"

make_raw_setup "$WORK/setup.exe" "$STUB" "setup.ini" "[Settings]"
"$PACK" list "$WORK/setup.exe" | grep -q $'\tsetup.ini$' || fail "the builder does not list the appended entry"

[ -d "$(wine_temp_dir)" ] || fail "no temporary folder found in the Wine prefix"
for args in "/Q" "" "/R:0 \"\" /Q"; do
  before=$(temp_listing)
  run_setup "$WORK/setup.exe" $args
  [ "$status" -eq 0 ] || fail "exit status $status for '$args'"
  after=$(temp_listing)
  [ "$before" = "$after" ] || fail "temporary folder left behind for '$args': $(diff <(echo "$before") <(echo "$after"))"
done
pass
