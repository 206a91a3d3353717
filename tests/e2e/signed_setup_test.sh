#!/usr/bin/env bash
# A setup program signed with osslsigncode and a throw-away certificate: the certificate table
# now ends the file, after the package. The builder still lists, verifies and extracts it, and it
# installs unattended with a log, as a deployment tool would run it. A stub that is signed itself
# goes into a setup without its signature, so that the finished setup can be signed.
source "$(dirname "$0")/lib.sh"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
product=$WORK/product && mkdir -p "$product/docs"
for i in $(seq 1 500); do echo "line $i of the signed product"; done > "$product/docs/notes.txt"
printf 'tool' > "$product/tool.dat"
mkdir -p "$WORK/data"
crlf "$WORK/data/setup.ini" <<'INI'
[Info]
Titel = Signed Product
Version = 2.1
GUID = {6D1C2E0A-5B7F-4C1E-9A43-0F5E2B7D9C11}
[Settings]
ProgExe = tool.dat
DefaultDir = %ProgramFiles%Korrivant Signed
INI
"$PACK" setup "$WORK/data" --stub "$STUB" --product "$product" -o "$WORK/setup.exe" >/dev/null || fail "building the setup"

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Korrivant Test Publisher" \
  -keyout "$WORK/key.pem" -out "$WORK/cert.pem" >/dev/null 2>&1 || fail "no test certificate"
osslsigncode sign -certs "$WORK/cert.pem" -key "$WORK/key.pem" -n "Signed Product" \
  -in "$WORK/setup.exe" -out "$WORK/signed.exe" >"$WORK/sign.out" 2>&1 || fail "signing: $(cat "$WORK/sign.out")"
# The signature really ends the file: an unsigned reader would find no trailer there.
[ "$(tail -c 4 "$WORK/signed.exe")" != "Pack" ] || fail "the signed file still ends in the trailer"
osslsigncode extract-signature -in "$WORK/signed.exe" -out "$WORK/signature.der" >/dev/null 2>&1 ||
  fail "osslsigncode finds no signature"

"$PACK" list "$WORK/signed.exe" >"$WORK/signed.list" || fail "list of the signed setup"
"$PACK" list "$WORK/setup.exe" >"$WORK/setup.list"
cmp -s "$WORK/signed.list" "$WORK/setup.list" || fail "the lists differ: $(diff "$WORK/setup.list" "$WORK/signed.list")"
"$PACK" verify "$WORK/signed.exe" >/dev/null || fail "verify of the signed setup"
"$PACK" extract "$WORK/signed.exe" "$WORK/unpacked" >/dev/null || fail "extract of the signed setup"
cmp -s "$WORK/data/setup.ini" "$WORK/unpacked/setup.ini" || fail "extract: setup.ini"

apps="$WINEPREFIX/drive_c/Program Files (x86)/Korrivant Signed"
rm -rf "$apps"
log="$WORK/logs with blanks/deploy.log"
mkdir -p "$(dirname "$log")"
run_setup "$WORK/signed.exe" /Q /N "/L:$(winpath "$log")"
wineserver -w
[ "$status" = 0 ] || fail "the signed setup ended with $status: $(cat "$log" 2>/dev/null)"
cmp -s "$product/docs/notes.txt" "$apps/docs/notes.txt" || fail "notes.txt not installed"
tr -d '\r' <"$log" | grep -q "file written: .*Korrivant Signed\\\\docs\\\\notes.txt$" || fail "log: $(cat "$log")"
tr -d '\r' <"$log" | tail -n 1 | grep -q "setup ended with exit code 0$" || fail "log end: $(tail -n 1 "$log")"
rm -rf "$apps"

osslsigncode sign -certs "$WORK/cert.pem" -key "$WORK/key.pem" -n "Stub" \
  -in "$STUB" -out "$WORK/signed-stub.exe" >"$WORK/sign.out" 2>&1 || fail "signing the stub: $(cat "$WORK/sign.out")"
"$PACK" setup "$WORK/data" --stub "$WORK/signed-stub.exe" --uninstaller "$(dirname "$STUB")/korrivant-uninstall.exe" \
  --product "$product" -o "$WORK/from-signed.exe" \
  >/dev/null 2>"$WORK/build.err" || fail "building from a signed stub: $(cat "$WORK/build.err")"
grep -q "signed-stub.exe is signed; its signature is left out" "$WORK/build.err" || fail "no note: $(cat "$WORK/build.err")"
osslsigncode extract-signature -in "$WORK/from-signed.exe" -out "$WORK/stale.der" >/dev/null 2>&1 &&
  fail "the setup still names the stub's signature"
osslsigncode sign -certs "$WORK/cert.pem" -key "$WORK/key.pem" -n "Signed Product" \
  -in "$WORK/from-signed.exe" -out "$WORK/from-signed-signed.exe" >"$WORK/sign.out" 2>&1 ||
  fail "signing the setup made from a signed stub: $(cat "$WORK/sign.out")"
osslsigncode verify -CAfile "$WORK/cert.pem" -in "$WORK/from-signed-signed.exe" >"$WORK/verify.out" 2>&1 ||
  fail "its signature does not verify: $(cat "$WORK/verify.out")"
"$PACK" verify "$WORK/from-signed-signed.exe" >/dev/null || fail "verify of the setup made from a signed stub"
pass
