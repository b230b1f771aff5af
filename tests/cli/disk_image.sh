#!/usr/bin/env bash
# The d64 exports of the shipped example read with Debian's own disk-image tools: cc1541 lists the directory,
# cbmconvert extracts every file, and each one equals the .prg the single export writes, byte for byte.
#   disk_image.sh ZORP SOURCE_DIR
set -euo pipefail
zorp=$1
example=$2/examples/character.zorp
fail() { echo "disk_image: $*" >&2; exit 1; }
for tool in cc1541 cbmconvert; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash tools/deps.sh installs it)"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$zorp" export "$example" d64-all -o all.d64
"$zorp" export "$example" object-prg --object 1 -o "multicolour hero.want"
"$zorp" export "$example" object-prg --object 2 -o "hires font.want"
"$zorp" export "$example" fonts-prg -o "multicolou fonts.want"
"$zorp" export "$example" table-prg --table 1 -o "table 1.want"
"$zorp" export "$example" anim-prg -o "animation.want"
"$zorp" export "$example" d64 --object 2 -o one.d64

listing=$(cc1541 all.d64)
expected=("multicolour hero" "hires font" "multicolou fonts" "table 1" "animation")
names=$(sed -n 's/^[0-9]* *"\(.*\)" *prg *$/\1/p' <<<"$listing" | sed 's/ *$//')
[ "$names" = "$(printf '%s\n' "${expected[@]}")" ] || fail "cc1541 lists $(printf '[%s] ' $names) in $listing"
grep -q '"character *" zp 2a' <<<"$listing" || fail "the disk's name and ID are wrong: $listing"

mkdir all one
(cd all && cbmconvert -N -d ../all.d64 >/dev/null)
for name in "${expected[@]}"; do
  [ -f "all/$name.prg" ] || fail "cbmconvert extracted no \"$name.prg\": $(ls all)"
  cmp "all/$name.prg" "$name.want" || fail "\"$name\" on the disk differs from its .prg"
done
[ "$(ls all | wc -l)" -eq ${#expected[@]} ] || fail "the disk holds more files than listed: $(ls all)"

(cd one && cbmconvert -N -d ../one.d64 >/dev/null)
[ "$(ls one)" = "hires font.prg" ] || fail "the one-program disk holds: $(ls one)"
cmp "one/hires font.prg" "hires font.want" || fail "the one-program disk's file differs from its .prg"
echo "disk_image: both disks list and extract right"
