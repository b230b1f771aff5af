#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test,
# then runs the tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test
# How the window, the pages and the work hang together; the figures already at 0 have to stay there.
bash tools/architecture-figures.sh --check
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# the tests and benchmarks on, also where the start command built this folder without them
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORP_WERROR=ON -DZORP_TESTS=ON -DZORP_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The start command's build alone, in a fresh folder, brings the displayers beside the program.
bash tools/check-start.sh

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORP_WERROR=ON -DZORP_SANITIZE=ON -DZORP_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Fuzz every target for a bounded time (ZORP_FUZZ_SECONDS, default 30 s each).
bash tools/fuzz.sh "${ZORP_FUZZ_SECONDS:-30}"

# No test may change the project's own files (the shipped example above all).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1 && [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "The tests changed tracked files:"
  git status --short --untracked-files=no
  exit 1
fi
