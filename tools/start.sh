#!/usr/bin/env bash
# Installs what building and running need when it is missing, builds ZORP (without the tests and benchmarks)
# and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORP_TESTS=OFF -DZORP_BENCH=OFF
cmake --build build --target zorp
exec ./build/zorp "$@"
