#!/usr/bin/env bash
# Makes the example project examples/character.zorp and its picture examples/character.png from tools/MakeExample.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p examples
cmake --build build --target zorp_make_example
./build/zorp_make_example examples
rm -f examples/character.zorp.bak
