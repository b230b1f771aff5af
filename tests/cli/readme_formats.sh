#!/usr/bin/env bash
# The README's list of command-line formats names every format `zorp --help` lists (the assembler forms may be
# named as `acme` ... and their `-bank`, `-fonts`, `-table` forms).
# Usage: readme_formats.sh ZORP SOURCE_DIR
set -euo pipefail
zorp=$1
source=$2
readme=$(cat "$source/README.md")
formats=$("$zorp" --help | sed -n '/^Formats:/,$p' | sed -n 's/^  \([a-z0-9-]*\) .*/\1/p')
[ -n "$formats" ] || { echo "FAIL: zorp --help lists no formats" >&2; exit 1; }
missing=0
for f in $formats; do
  [[ "$readme" == *"\`$f\`"* ]] && continue
  base=${f%-*}
  form=${f#"$base"}
  if [ -n "$form" ] && [[ "$readme" == *"\`$base\`"* ]] && [[ "$readme" == *"\`$form\`"* ]]; then
    continue
  fi
  echo "FAIL: the README's format list lacks \`$f\`" >&2
  missing=1
done
exit "$missing"
