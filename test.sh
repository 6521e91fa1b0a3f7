#!/usr/bin/env bash
# Installs what is missing, builds QUILLBOOK with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors, and runs the whole test suite. Works
# from any folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/build-folders.sh"
repo="$(repo_folder)"
build="$repo/build/test"
bash "$repo/scripts/setup-packages.sh"
check_build_folder "$build"
trap 'give_build_folders_back "$repo"' EXIT
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQB_SANITIZE=ON -DQB_WERROR=ON >/dev/null
cmake --build "$build"
cd "$build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)"
