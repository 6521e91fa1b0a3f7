#!/usr/bin/env bash
# QUILLBOOK's reports against ledger and hledger on the same books, as whole processes.
#
#   bench/compare.sh [FOLDER]
#
# Builds QUILLBOOK in Release with the benchmark tools (build/bench), makes the two books of
# bench/book_makers.h (the journal's limits: 250 accounts, 500 names, 32,767 transactions;
# a realistic year: 250 accounts, 8,000 transactions of two to six line slots), exports
# each with `quillbook export --ledger`, and times, round after round so that the machine's
# load falls on all alike: QUILLBOOK's start and exit, its trial balance, all six
# statements, the JOURNAL of the year and the ACCOUNTS report of the busiest account (each
# a key script through --keys, written to a disk file) against `ledger bal`, `ledger print`,
# `ledger reg` of that account and `hledger bal`. It prints the medians, the ratios and the
# peak memory of each, then the system calls and sync waits of recording one transaction
# (under strace, when it is there), and the machine it ran on, as a Markdown table for the
# README.
#
# The books lie in FOLDER, else in memory (/dev/shm) where the machine has it, so that the
# figures are the programs' and not the disk's: a report file is synced before it takes its
# name, and a sync costs what the disk costs. QB_COMPARE_RUNS sets the rounds (default 11).
# As root it installs what is missing (the build's packages, hledger, strace); otherwise it says
# what to install.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$repo/scripts/build-folders.sh"
runs="${QB_COMPARE_RUNS:-11}"
build="$repo/build/bench"

# ---- packages and the build ----
bash "$repo/scripts/setup-packages.sh"
# hledger to compare with, strace to count the system calls of recording.
missing=()
for tool in hledger strace; do command -v "$tool" >/dev/null || missing+=("$tool"); done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  elif [[ " ${missing[*]} " == *" hledger "* ]]; then
    echo "missing: ${missing[*]} (run as root to install them: apt-get install ${missing[*]})" >&2
    exit 1
  fi
fi
check_build_folder "$build"
trap 'give_build_folders_back "$repo"' EXIT
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQB_BENCH=ON -DQB_TESTS=OFF >/dev/null
cmake --build "$build" --target quillbook make_bench_book time_runs post_transactions >/dev/null
quillbook="$build/quillbook"
tools="$build/bench"

# ---- the books ----
if [ $# -ge 1 ]; then
  mkdir -p "$1"
  work="$(mktemp -d "$(cd "$1" && pwd)/quillbook-compare.XXXXXX")"
elif [ -d /dev/shm ] && [ -w /dev/shm ]; then
  work="$(mktemp -d /dev/shm/quillbook-compare.XXXXXX)"
else
  work="$(mktemp -d)"
fi
trap 'rm -rf "$work"; give_build_folders_back "$repo"' EXIT

fact() { sed -n "s/^$2=//p" "$work/$1.facts"; }
for kind in limits year; do
  "$tools/make_bench_book" "$kind" "$work/$kind" >"$work/$kind.facts"
  "$quillbook" export "$work/$kind" --ledger "$work/$kind.journal" >/dev/null
done

# ---- the key scripts: from the main menu to the report's disk file and back to EXIT ----
disk='<UP><UP><UP><ENTER><ENTER>'  # a statement's output: DISK, under its own file name
printf '6<ENTER>' >"$work/start.keys"
printf '2<ENTER>1<ENTER>E%s<F5><F3>4<ENTER>6<ENTER>' "$disk" >"$work/trial.keys"
printf '2<ENTER>1<ENTER>A%sB%sC%sD%sE%sF%s<F5><F3>4<ENTER>6<ENTER>' "$disk" "$disk" "$disk" "$disk" "$disk" "$disk" \
  >"$work/six.keys"
year='J01<ENTER>12<ENTER>O<ENTER><ENTER><F5><SPACE><F3>7<ENTER>6<ENTER>'  # months 1-12, DISK, print
printf '1<ENTER>3<ENTER>%s' "$year" >"$work/journal.keys"
for kind in limits year; do
  printf '1<ENTER>3<ENTER>M<ENTER>%s<ENTER>%s' "$(fact "$kind" busiest_account)" "$year" >"$work/$kind-accounts.keys"
done

# Each script once, to see that it ends at EXIT (status 0) and writes its report, if any.
check_run() {
  local book="$1" keys="$2" file="${3:-}"
  [ -z "$file" ] || rm -f "$book/$file"
  if ! "$quillbook" --keys "$keys" "$book" >/dev/null 2>&1 || { [ -n "$file" ] && [ ! -s "$book/$file" ]; }; then
    echo "compare.sh: the key script $(basename "$keys") did not end at EXIT${file:+ with $file} in $book" >&2
    exit 1
  fi
}

# ---- the runs ----
ms() { awk -v v="$1" 'BEGIN { printf(v < 10 ? "%.2f ms" : "%.0f ms", v) }'; }
mib() { awk -v v="$1" 'BEGIN { printf("%.1f MiB", v / 1024) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf("%.0f×", a / b) }'; }
row() {  # what, QUILLBOOK line, against, other line
  local q=($2) o=($4)
  if [ -z "$3" ]; then
    printf '| %s | %s (%s CPU) | %s | | | |\n' "$1" "$(ms "${q[0]}")" "$(ms "${q[2]}")" "$(mib "${q[3]}")"
  else
    printf '| %s | %s (%s CPU) | %s | `%s` | %s, %s | %s |\n' "$1" "$(ms "${q[0]}")" "$(ms "${q[2]}")" \
      "$(mib "${q[3]}")" "$3" "$(ms "${o[0]}")" "$(mib "${o[3]}")" "$(ratio "${o[0]}" "${q[0]}")"
  fi
}

echo "| Book and report | QUILLBOOK, median (CPU) | peak memory | against | its median, peak memory | ratio |"
echo "| --- | --- | --- | --- | --- | --- |"
for kind in limits year; do
  book="$work/$kind"
  journal="$work/$kind.journal"
  account="$(fact "$kind" busiest_account)"
  check_run "$book" "$work/start.keys"
  check_run "$book" "$work/trial.keys" TRIALBAL.RPT
  check_run "$book" "$work/six.keys" OVERVIEW.RPT
  check_run "$book" "$work/journal.keys" JOURNAL.RPT
  check_run "$book" "$work/$kind-accounts.keys" ACCOUNTS.RPT
  mapfile -t t < <(LC_ALL=C.UTF-8 "$tools/time_runs" "$runs" \
    "$quillbook" --keys "$work/start.keys" "$book" ::: \
    "$quillbook" --keys "$work/trial.keys" "$book" ::: \
    "$quillbook" --keys "$work/six.keys" "$book" ::: \
    "$quillbook" --keys "$work/journal.keys" "$book" ::: \
    "$quillbook" --keys "$work/$kind-accounts.keys" "$book" ::: \
    ledger -f "$journal" bal ::: \
    ledger -f "$journal" print ::: \
    ledger -f "$journal" reg "^$account " ::: \
    hledger -f "$journal" bal)
  [ "${#t[@]}" -eq 9 ] || { echo "compare.sh: the runs on the $kind book were not timed" >&2; exit 1; }
  for line in "${t[@]}"; do
    [ "$(echo "$line" | cut -f5)" = 0 ] || { echo "compare.sh: a run failed: $line" >&2; exit 1; }
  done
  if [ "$kind" = limits ]; then
    echo "| **limits**: 250 accounts, 500 names, 32,767 transactions of one line slot | | | | | |"
  else
    echo "| **year**: 250 accounts, 500 names, 8,000 transactions, $(fact year line_slots) line slots | | | | | |"
  fi
  row "start and EXIT" "${t[0]}" "" ""
  row "trial balance" "${t[1]}" "ledger bal" "${t[5]}"
  row "trial balance" "${t[1]}" "hledger bal" "${t[8]}"
  row "all six statements" "${t[2]}" "ledger bal" "${t[5]}"
  row "JOURNAL of the year ($(($(stat -c %s "$book/JOURNAL.RPT") / 1024)) KiB)" "${t[3]}" "ledger print" "${t[6]}"
  row "ACCOUNTS of $account, the busiest ($(fact "$kind" busiest_slots) line slots)" "${t[4]}" \
    "ledger reg ^$account" "${t[7]}"
done

# ---- recording a transaction ----
echo
copy() { rm -rf "$work/post"; cp -r "$work/year" "$work/post"; }
copy
posted="$("$tools/post_transactions" "$work/post" 100)"
waits="$(echo "$posted" | sed -n 's/^sync_waits=//p')"
took="$(echo "$posted" | sed -n 's/^ms=//p')"
calls="not counted (no strace)"
if command -v strace >/dev/null; then
  copy
  none="$(strace -f -c -o "$work/strace.out" "$tools/post_transactions" "$work/post" 0 >/dev/null &&
          awk '/ total$/ { print $4 }' "$work/strace.out")"
  copy
  hundred="$(strace -f -c -o "$work/strace.out" "$tools/post_transactions" "$work/post" 100 >/dev/null &&
             awk '/ total$/ { print $4 }' "$work/strace.out")"
  calls="$(awk -v a="$hundred" -v b="$none" 'BEGIN { printf("%.1f", (a - b) / 100) }')"
fi
echo "Recording a check of eight lines on the year book (100 checks, the final checkpoint included):" \
     "$(awk -v v="$took" 'BEGIN { printf("%.3f", v / 100) }') ms each, $calls system calls and" \
     "$(awk -v v="$waits" 'BEGIN { printf("%.2f", v / 100) }') sync waits a transaction."

# ---- the machine ----
echo
cpu="$(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -1)"
echo "Machine: ${cpu:-unknown CPU}, $(nproc) cores, $(free -g | awk '/^Mem:/ { print $2 }') GiB," \
     "$(. /etc/os-release && echo "$PRETTY_NAME"), Linux $(uname -r), books on $(df -T "$work" | awk 'NR == 2 { print $2 }')" \
     "($work), load average $(cut -d' ' -f1-3 /proc/loadavg) at the end; $runs rounds;" \
     "$(ledger --version | head -1 | sed 's/,.*//'), hledger $(hledger --version | awk '{ print $2 }' | tr -d ,)."
