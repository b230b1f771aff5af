#!/usr/bin/env bash
# Checks what the README's start command gives a fresh clone: building only the program's target, in a new build
# folder, must leave the four displayer programs beside the executable (the "with displayer" exports read them
# there). Tests and benchmarks are off, so only the program itself is compiled.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build-start
rm -rf "$folder"
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORP_TESTS=OFF -DZORP_BENCH=OFF > /dev/null
cmake --build "$folder" --target zorp -j "$(nproc)" > /dev/null
missing=0
for program in disp.prg fntdisp.prg tbldisp.prg animdisp.prg; do
  if [[ ! -s "$folder/$program" ]]; then
    echo "check-start: building only the zorp target left no $program beside $folder/zorp" >&2
    missing=1
  fi
done
[[ -x "$folder/zorp" ]] || { echo "check-start: no $folder/zorp" >&2; missing=1; }
exit "$missing"
