#!/usr/bin/env bash
# Installs what is missing, builds QUILLBOOK with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors, and runs the whole test suite; then builds
# the fuzz targets with clang (which also proves the sources build with clang) and runs each
# briefly from its seeds. QB_FUZZ_SECONDS sets how long each target runs (default 3). Works
# from any folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/build-folders.sh"
repo="$(repo_folder)"
build="$repo/build/test"
fuzz_build="$repo/build/fuzz"
bash "$repo/scripts/setup-packages.sh" fuzz
check_build_folder "$build"
check_build_folder "$fuzz_build"
trap 'give_build_folders_back "$repo"' EXIT
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQB_SANITIZE=ON -DQB_WERROR=ON >/dev/null
cmake --build "$build"
(cd "$build" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)")
CXX=clang++ cmake -S "$repo" -B "$fuzz_build" -G Ninja -DQB_FUZZ=ON -DQB_TESTS=OFF -DQB_WERROR=ON >/dev/null
cmake --build "$fuzz_build"
bash "$repo/scripts/run-fuzz.sh" "${QB_FUZZ_SECONDS:-3}"
