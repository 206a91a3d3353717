#!/usr/bin/env bash
# Our setup beside the peer installer packaged in Debian (NSIS, with zlib and with solid LZMA) on
# the codec benchmark's files: each setup installs the same product silently under Wine into a
# fresh folder, best of three runs taken in turns; every installed tree is compared with the
# product. Prints the setup sizes and install times side by side. A benchmark, never a test.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
RUNS=${RUNS:-3}
bash scripts/install-deps.sh --bench
export WINEPREFIX=${WINEPREFIX:-$PWD/$BUILD/wineprefix}
export WINEDEBUG=-all
work=$PWD/$BUILD/bench-peer
pack=$BUILD/dist/korrivant-pack
stub=${STUB:-$BUILD/dist/korrivant-setup.exe}
rm -rf "$work"
mkdir -p "$work/product/dll" "$work/product/text" "$work/data"

# The product: the benchmark's files, the texts named after their packages (many are "copyright").
"$BUILD/native/bench/codec_bench" --list | while IFS=$'\t' read -r group path; do
  if [ "$group" = pe-dll ]; then cp "$path" "$work/product/dll/"
  else name=${path#/usr/share/}; cp "$path" "$work/product/text/${name//\//_}"; fi
done
product_bytes=$(du -sb "$work/product" | cut -f1)
product_files=$(find "$work/product" -type f | wc -l)
first_file=$(cd "$work/product" && find dll -type f | sort | head -n 1)

# Our setup: the product and nothing else to do (no links, no uninstaller).
printf '[Info]\r\nTitel = Bench\r\nVersion = 1\r\nGUID = {0B0E0C0D-1A2B-4C3D-8E9F-0123456789AB}\r\n[Settings]\r\nProgExe = %s\r\nDefaultDir = %%ProgramFiles%%Bench\r\n[StartMenue]\r\nDefaultDir = Bench\r\n[Task]\r\nDesktop = 0\r\nStartMenu = 0\r\nStartProg = 0\r\n' \
  "${first_file//\//\\}" > "$work/data/setup.ini"
"$pack" setup "$work/data" --stub "$stub" --product "$work/product" --no-uninstaller -o "$work/korrivant.exe" >/dev/null

# The peer's setups: every file below one folder, silent, the folder given by /D.
for compressor in zlib "/SOLID lzma"; do
  name=nsis-${compressor#/SOLID }
  cat > "$work/$name.nsi" <<NSI
Unicode true
Name "Bench"
OutFile "$name.exe"
SetCompressor /FINAL $compressor
RequestExecutionLevel user
SilentInstall silent
InstallDir "C:\\bench-peer\\default"
Section
  SetOutPath "\$INSTDIR"
  File /r "product\\*"
SectionEnd
NSI
  (cd "$work" && makensis -V1 "$name.nsi" >/dev/null)
done

target_root="$WINEPREFIX/drive_c/bench-peer"
install() {  # SETUP RUN: prints the seconds the installation took
  local setup=$1 run=$2 folder="C:\\bench-peer\\$1-$2" start end
  rm -rf "$target_root/$setup-$run"
  start=$(date +%s.%N)
  case $setup in
    korrivant) wine "$work/korrivant.exe" /Q "/P:$folder" >/dev/null 2>&1 ;;
    *) wine "$work/$setup.exe" /S "/D=$folder" >/dev/null 2>&1 ;;
  esac
  end=$(date +%s.%N)
  local installed="$target_root/$setup-$run"
  if diff -rq "$work/product" "$installed" | grep -v "^Only in $installed" | grep -q .; then
    echo "bench-peer: $setup did not install the product intact" >&2
    exit 1
  fi
  rm -rf "$installed"
  echo "$end - $start" | bc -l
}

wineserver -p >/dev/null 2>&1 || true  # one server for every run: its start-up is no setup's time
wine cmd /c exit >/dev/null 2>&1 || true
setups=(korrivant nsis-zlib nsis-lzma)
declare -A best
for run in $(seq 1 "$RUNS"); do
  for setup in "${setups[@]}"; do
    seconds=$(install "$setup" "$run")
    if [ -z "${best[$setup]:-}" ] || [ "$(echo "$seconds < ${best[$setup]}" | bc -l)" = 1 ]; then best[$setup]=$seconds; fi
  done
done
wineserver -k >/dev/null 2>&1 || true

printf '%s files, %s bytes; setups installed silently under Wine, best of %s\n' "$product_files" "$product_bytes" "$RUNS"
printf '%-14s %12s %8s %10s\n' setup bytes size install
for setup in "${setups[@]}"; do
  bytes=$(stat -c %s "$work/$setup.exe")
  printf '%-14s %12d %7.3fx %9.2fs\n' "$setup" "$bytes" "$(echo "$bytes / $product_bytes" | bc -l)" "${best[$setup]}"
done
