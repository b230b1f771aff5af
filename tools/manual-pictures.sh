#!/usr/bin/env bash
# Makes the pictures of docs/manual.md again from the real window (offscreen), after the window has changed, and
# packs them losslessly with optipng (bash tools/deps.sh test installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target zorp_manual_pictures zorp_displayers
./build/tests/zorp_manual_pictures docs/manual build
optipng -quiet -o2 -strip all docs/manual/*.png
