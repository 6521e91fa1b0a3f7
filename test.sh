#!/usr/bin/env bash
# Installs what is missing, builds QUILLBOOK with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup-packages.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQB_SANITIZE=ON -DQB_WERROR=ON >/dev/null
cmake --build build/test
cd build/test
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)"
