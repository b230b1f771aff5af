#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs each for a bounded time; any finding fails.
# Usage: bash tools/fuzz.sh [seconds per target, default 30] [target name ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
export QT_QPA_PLATFORM=offscreen
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in build-fuzz/tests/fuzz/Fuzz*; do [ -x "$t" ] && [ -f "$t" ] && targets+=("$(basename "$t")"); done
fi
status=0
for name in "${targets[@]}"; do
  seed_dir="tests/fuzz/corpus/$(echo "${name#Fuzz}" | tr '[:upper:]' '[:lower:]')"
  work_dir="build-fuzz/corpus/$name"
  artifacts="build-fuzz/findings/$name/"
  mkdir -p "$work_dir" "$artifacts"
  echo "== $name for ${seconds}s (seeds: $seed_dir)"
  if ! "build-fuzz/tests/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="$artifacts" -print_final_stats=1 "$work_dir" "$seed_dir" > "build-fuzz/$name.log" 2>&1; then
    echo "FINDING in $name (see build-fuzz/$name.log and $artifacts)"
    tail -40 "build-fuzz/$name.log"
    status=1
  else
    grep -E "stat::number_of_executed_units" "build-fuzz/$name.log" || true
  fi
done
exit $status
