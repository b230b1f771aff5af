#!/usr/bin/env bash
# The start command installs only what building and running need, the test command the testing extras too, and the
# start command's build really needs none of them: CMake configures it with GoogleTest and Google Benchmark hidden.
# Usage: deps_split.sh SOURCE_DIR
set -euo pipefail
source=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

start_list=$(bash "$source/tools/deps.sh" --print)
test_list=$(bash "$source/tools/deps.sh" --print test)
for extra in libgtest-dev libgmock-dev libbenchmark-dev acme xvfb xauth clang; do
  grep -qx "$extra" <<< "$start_list" && fail "the start command installs $extra, which only the tests need"
  grep -qx "$extra" <<< "$test_list" || fail "the test command does not install $extra"
done
while read -r p; do
  grep -qx "$p" <<< "$test_list" || fail "the test command lacks $p, which building needs"
done <<< "$start_list"
grep -q '^bash tools/deps.sh$' "$source/tools/start.sh" || fail "tools/start.sh does not install the run packages alone"
grep -q '^bash tools/deps.sh test$' "$source/tools/test.sh" || fail "tools/test.sh does not install the test packages"

# the start command's CMake options, with the test-only packages out of reach
options=$(sed -n 's/^cmake -S \. -B build -G Ninja //p' "$source/tools/start.sh")
[ -n "$options" ] || fail "no cmake line in tools/start.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2086
cmake -S "$source" -B "$work" -G Ninja $options -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON > "$work/cmake.log" 2>&1 ||
  { cat "$work/cmake.log"; fail "the start command's build needs a test-only package"; }
echo "deps split: ok"
