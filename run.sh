#!/usr/bin/env bash
# Installs what is missing, builds QUILLBOOK and starts it. Arguments go to quillbook and
# are read from the folder it was started in (./run.sh books/shop opens ./books/shop).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/build-folders.sh"
repo="$(repo_folder)"
build="$repo/build/release"
bash "$repo/scripts/setup-packages.sh"
check_build_folder "$build"
trap 'give_build_folders_back "$repo"' EXIT
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQB_TESTS=OFF >/dev/null
cmake --build "$build" --target quillbook
give_build_folders_back "$repo"
trap - EXIT
exec "$build/quillbook" "$@"
