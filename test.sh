#!/usr/bin/env bash
# Installs what is missing, builds QUILLBOOK with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors, and runs the whole test suite; then builds
# the fuzz targets with clang (which also proves the sources build with clang) and runs each
# briefly from its seeds. QB_FUZZ_SECONDS sets how long each target runs (default 3).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup-packages.sh fuzz
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQB_SANITIZE=ON -DQB_WERROR=ON >/dev/null
cmake --build build/test
(cd build/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)")
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DQB_FUZZ=ON -DQB_TESTS=OFF -DQB_WERROR=ON >/dev/null
cmake --build build/fuzz
bash scripts/run-fuzz.sh "${QB_FUZZ_SECONDS:-3}"
