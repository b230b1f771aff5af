#!/usr/bin/env bash
# The shipped example is what tools/make-example.sh makes, and every format `zorp --help` lists exports from it
# with the command line, none of them an empty font.
# Usage: example_exports.sh ZORP MAKE_EXAMPLE SOURCE_DIR
set -euo pipefail
zorp=$1
make_example=$2
source=$3
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

"$make_example" "$work" || fail "the example maker failed"
for f in character.zorp character.png; do
  cmp -s "$work/$f" "$source/examples/$f" || fail "examples/$f is not what tools/make-example.sh makes"
done

formats=$("$zorp" --help | sed -n '/^Formats:/,$p' | sed -n 's/^  \([a-z0-9-]*\) .*/\1/p')
[ -n "$formats" ] || fail "zorp --help lists no formats"
for f in $formats; do
  if ! "$zorp" export "$source/examples/character.zorp" "$f" -o "$work/out-$f" 2> "$work/err"; then
    fail "$f: $(cat "$work/err")"
    continue
  fi
  [ -s "$work/out-$f" ] || fail "$f wrote nothing"
done
for f in acme-fonts kickass-fonts ca65-fonts; do
  [ -f "$work/out-$f" ] && grep -q ' 0 characters in use' "$work/out-$f" && fail "$f is an empty font"
done
exit "$failed"
