#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those that are missing.
# Safe to run again and again: when everything is present it prints nothing and changes nothing.
set -euo pipefail

native_packages=(cmake make g++ g++-mingw-w64-i686 zlib1g-dev liblzma-dev libgtest-dev xz-utils osslsigncode openssl
                 xvfb xauth x11-apps liblnk-utils wine wine64 procps python3)
i386_packages=(wine32:i386)
# `install-deps.sh --bench` adds what the benchmarks need: the peer installer's builder and bc.
bench_packages=()
[ "${1:-}" = --bench ] && bench_packages=(nsis bc)

missing() {
  local pkg status
  for pkg in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || printf '%s\n' "$pkg"
  done
}

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo_if_needed dpkg --add-architecture i386
  need_update=1
fi

mapfile -t todo < <(missing "${native_packages[@]}" "${i386_packages[@]}" "${bench_packages[@]}")
[ "${#todo[@]}" -eq 0 ] && exit 0

echo "install-deps: installing ${todo[*]}"
export DEBIAN_FRONTEND=noninteractive
if [ "$need_update" -eq 1 ] || ! sudo_if_needed apt-get install -y -q --no-install-recommends "${todo[@]}" >/tmp/korrivant-apt.log 2>&1; then
  sudo_if_needed apt-get update -q >/dev/null
  sudo_if_needed apt-get install -y -q --no-install-recommends "${todo[@]}" >/tmp/korrivant-apt.log 2>&1 \
    || { cat /tmp/korrivant-apt.log >&2; exit 1; }
fi
echo "install-deps: done"
