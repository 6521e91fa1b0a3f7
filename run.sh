#!/usr/bin/env bash
# Installs what is missing, builds QUILLBOOK and starts it. Arguments go to quillbook.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup-packages.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQB_TESTS=OFF >/dev/null
cmake --build build/release --target quillbook
exec build/release/quillbook "$@"
