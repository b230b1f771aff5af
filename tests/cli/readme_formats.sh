#!/usr/bin/env bash
# The README's list of command-line formats, and the manual's, name every format `zorp --help` lists (the
# assembler forms may be named as `acme` ... and their `-bank`, `-fonts`, `-table` forms); the manual also names
# every command.
# Usage: readme_formats.sh ZORP SOURCE_DIR
set -euo pipefail
zorp=$1
source=$2
help=$("$zorp" --help)
formats=$(sed -n '/^Formats:/,$p' <<<"$help" | sed -n 's/^  \([a-z0-9-]*\) .*/\1/p')
commands=$(sed -n 's/^  zorp \([a-z][a-z0-9-]*\) .*/\1/p' <<<"$help")
[ -n "$formats" ] || { echo "FAIL: zorp --help lists no formats" >&2; exit 1; }
[ -n "$commands" ] || { echo "FAIL: zorp --help lists no commands" >&2; exit 1; }
missing=0
for document in README.md docs/manual.md; do
  text=$(cat "$source/$document")
  for f in $formats; do
    [[ "$text" == *"\`$f\`"* ]] && continue
    base=${f%-*}
    form=${f#"$base"}
    if [ -n "$form" ] && [[ "$text" == *"\`$base\`"* ]] && [[ "$text" == *"\`$form\`"* ]]; then
      continue
    fi
    echo "FAIL: $document's format list lacks \`$f\`" >&2
    missing=1
  done
done
manual=$(cat "$source/docs/manual.md")
for c in $commands; do
  [[ "$manual" == *"\`zorp $c "* ]] && continue
  echo "FAIL: docs/manual.md does not describe \`zorp $c\`" >&2
  missing=1
done
exit "$missing"
