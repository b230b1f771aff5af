#!/usr/bin/env bash
# Checks what the README's start command gives a fresh clone: building only the program's target, in a new build
# folder, must leave the four displayer programs and the three modules the program loads (the window, picture
# files for commands, the PNG and GIF coders) beside the executable (the "with displayer" exports read the displayers there). Tests and
# benchmarks are off, so only the program itself is compiled. Then the same for what `cmake --install` installs:
# the installed program must find its modules and its displayers.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build-start
rm -rf "$folder"
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORP_TESTS=OFF -DZORP_BENCH=OFF > /dev/null
cmake --build "$folder" --target zorp -j "$(nproc)" > /dev/null
missing=0
for program in disp.prg fntdisp.prg tbldisp.prg animdisp.prg libzorp_window.so libzorp_pictures.so libzorp_codecs.so; do
  if [[ ! -s "$folder/$program" ]]; then
    echo "check-start: building only the zorp target left no $program beside $folder/zorp" >&2
    missing=1
  fi
done
[[ -x "$folder/zorp" ]] || { echo "check-start: no $folder/zorp" >&2; missing=1; }
[[ "$missing" == 0 ]] || exit 1

prefix="$folder/installed"
cmake --install "$folder" --prefix "$prefix" > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
project=$(ls examples/*.zorp | head -n 1)
# from another folder, so that the displayers can only come from beside the installed program
(cd "$work" && "$OLDPWD/$prefix/bin/zorp" export "$OLDPWD/$project" object-prg -o objdisp.prg \
                                                 --picture "$OLDPWD/${project%.zorp}.png") ||
  { echo "check-start: the installed zorp cannot export with a picture" >&2; exit 1; }
# two projects: the window module itself refuses them, after its application object has started
status=0
QT_QPA_PLATFORM=offscreen "$prefix/bin/zorp" a.zorp b.zorp 2> "$work/window.txt" || status=$?
if [[ "$status" != 2 ]] || ! grep -q "the window opens one project" "$work/window.txt"; then
  echo "check-start: the installed zorp cannot load its window:" >&2
  cat "$work/window.txt" >&2
  exit 1
fi
