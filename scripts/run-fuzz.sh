#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for SECONDS seconds each (default 3), starting from
# its seeds in fuzz/corpus/<target>/. New inputs go to a temporary folder, so the committed
# seeds stay as they are; an input that crashes a target is kept in build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p build/fuzz/crashes
status=0
for target in build/fuzz/fuzz/*_fuzz; do
  name="$(basename "$target" _fuzz)"
  mkdir -p "$work/$name"
  if ! "$target" -max_total_time="$seconds" -timeout=10 \
        -artifact_prefix="build/fuzz/crashes/$name-" "$work/$name" "fuzz/corpus/$name" >"$work/$name.log" 2>&1; then
    echo "fuzz target $name failed:" >&2
    tail -n 40 "$work/$name.log" >&2
    status=1
  else
    echo "fuzz target $name: $(grep -o 'Done [0-9]* runs' "$work/$name.log" || echo done)"
  fi
done
exit "$status"
