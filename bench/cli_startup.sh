#!/usr/bin/env bash
# The command line's start-up budget: the whole "zorp export" of the shipped example's object program against the
# whole "zorp --version" (goal: at most 1.5 times) and against a C program that only starts, /bin/true (goal: at
# most 3 times), 20 runs of each, interleaved. Prints the medians and both ratios.
# Usage: bash bench/cli_startup.sh [ZORP] [PROJECT] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
zorp=${1:-build/zorp}
project=${2:-$(ls examples/*.zorp | head -n 1)}
runs=${3:-20}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# Wall time of one whole process, in microseconds.
elapsed() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    local end=$EPOCHREALTIME
    echo $(( ${end/./} - ${start/./} ))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

"$zorp" export "$project" object-prg -o "$out/objdisp.prg"  # warm the caches once
version=() export=() floor=()
for ((i = 0; i < runs; i++)); do
    floor+=("$(elapsed /bin/true)")
    version+=("$(elapsed "$zorp" --version)")
    export+=("$(elapsed "$zorp" export "$project" object-prg -o "$out/objdisp.prg")")
done
t=$(printf '%s\n' "${floor[@]}" | median)
v=$(printf '%s\n' "${version[@]}" | median)
e=$(printf '%s\n' "${export[@]}" | median)
awk -v t="$t" -v v="$v" -v e="$e" -v n="$runs" -v p="$project" 'BEGIN {
    printf "/bin/true:                           median %.2f ms (%d runs)\n", t / 1000, n
    printf "zorp --version:                      median %.2f ms (%d runs)\n", v / 1000, n
    printf "zorp export %s object-prg: median %.2f ms (%d runs)\n", p, e / 1000, n
    printf "ratio export / version: %.2f (goal: at most 1.50)\n", e / v
    printf "ratio export / true:    %.2f (goal: at most 3.00)\n", e / t
}'
