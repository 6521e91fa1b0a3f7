#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
# `setup-packages.sh fuzz` adds clang and its sanitizer and libFuzzer runtimes, which only
# the fuzz targets of ./test.sh need.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libncurses-dev libpng-dev libcairo2-dev libfontconfig-dev fonts-dejavu-core
          libgtest-dev libbenchmark-dev tmux ncurses-term ledger groff-base poppler-utils)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
  else
    echo "missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
fi
