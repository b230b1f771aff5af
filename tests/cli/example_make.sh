#!/usr/bin/env bash
# The README's Makefile rule on a copy of the shipped example, with no display: a fresh make exports the object
# program, a second make has nothing to do, a newer picture makes it export again, and the file is what the
# command gives.
# Usage: example_make.sh ZORP SOURCE_DIR
set -euo pipefail
zorp=$1
source=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$source/examples/character.zorp" ] || { echo "no example project in this tree"; exit 77; }

rule=$(sed -n '/^hero.prg:/,/ -o \$@$/p' "$source/examples/Makefile")
[ -n "$rule" ] || fail "examples/Makefile has no hero.prg rule"
[[ "$(cat "$source/README.md")" == *"$rule"* ]] || fail "the README does not show the rule of examples/Makefile"

cp "$source/examples/Makefile" "$source/examples/character.zorp" "$source/examples/character.png" "$work/"
make -s -C "$work" ZORP="$zorp" > "$work/make.log" 2>&1 || { cat "$work/make.log"; fail "make failed"; }
[ -s "$work/hero.prg" ] || fail "make wrote no hero.prg"
make -q -C "$work" ZORP="$zorp" || fail "a second make would export again"

# the picture saved again after the export: the export is older than the picture
now=$(date +%s)
touch -d "@$((now - 100))" "$work/hero.prg"
touch -d "@$((now - 50))" "$work/character.png"
make -q -C "$work" ZORP="$zorp" && fail "a newer picture leaves hero.prg as it is"
make -s -C "$work" ZORP="$zorp" > "$work/make.log" 2>&1 || { cat "$work/make.log"; fail "make failed the second time"; }
[ "$(stat -c %Y "$work/hero.prg")" -ge "$now" ] || fail "hero.prg was not written again"
make -q -C "$work" ZORP="$zorp" || fail "make would export once more"
(cd "$work" && "$zorp" export character.zorp object-prg --object 1 --picture character.png -o direct.prg)
cmp -s "$work/hero.prg" "$work/direct.prg" || fail "the make rule's file differs from the command's"
echo "the Makefile rule works"
