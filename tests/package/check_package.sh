#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a scratch root and checks it as a user's system
# would see it: the file name, the dependencies dpkg-shlibdeps found, every installed file, the desktop entry, the
# manual page and the completion against "zorp --help", the installed "zorp export" finding its displayers in
# share/zorp, and lintian free of errors.
#   check_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$(realpath "$1")
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check_package: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate update-mime-database file lintian; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash tools/deps.sh installs it)"
done

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$scratch/out/zorp_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$scratch/out")"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libgif7; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends has no $library: $depends"
done

root=$scratch/root
dpkg -x "$deb" "$root"
usr=$root/usr
for file in bin/zorp lib/zorp/libzorp_window.so lib/zorp/libzorp_pictures.so lib/zorp/libzorp_codecs.so share/zorp/disp.prg share/zorp/fntdisp.prg share/zorp/tbldisp.prg share/zorp/animdisp.prg \
            share/zorp/examples/character.zorp share/zorp/examples/character.png \
            share/applications/zorp.desktop share/mime/packages/zorp.xml \
            share/icons/hicolor/scalable/apps/zorp.svg share/icons/hicolor/48x48/apps/zorp.png \
            share/icons/hicolor/256x256/apps/zorp.png share/man/man1/zorp.1.gz \
            share/bash-completion/completions/zorp share/doc/zorp/copyright share/doc/zorp/changelog.gz \
            share/doc/zorp/manual.md share/doc/zorp/keys.md; do
  [ -f "$usr/$file" ] || fail "the package has no /usr/$file"
done
for picture in $(grep -o 'manual/[a-z0-9-]*\.png' "$usr/share/doc/zorp/manual.md"); do
  [ -f "$usr/share/doc/zorp/$picture" ] || fail "the installed manual's picture $picture is missing"
done
desktop-file-validate "$usr/share/applications/zorp.desktop" || fail "the desktop entry does not validate"
grep -q 'type="application/x-zorp-project"' "$usr/share/mime/packages/zorp.xml" || fail "no project file type"
grep -q '^MimeType=application/x-zorp-project;$' "$usr/share/applications/zorp.desktop" ||
  fail "the desktop entry does not open the project file type"
# The file type as the system's MIME database builds it: *.zorp, and a project by its content.
update-mime-database "$usr/share/mime" || fail "update-mime-database refused share/mime/packages/zorp.xml"
grep -q '\*\.zorp' "$usr/share/mime/globs2" 2>/dev/null && grep -q 'application/x-zorp-project' "$usr/share/mime/globs2" ||
  fail "the MIME database has no *.zorp glob"
for size in 48 256; do
  file "$usr/share/icons/hicolor/${size}x${size}/apps/zorp.png" | grep -q "$size x $size" || fail "the $size icon is not $size x $size"
done

# Run from an empty folder with no displayer in it: only the installed share/zorp has them.
mkdir "$scratch/run"
cd "$scratch/run"
example=$usr/share/zorp/examples/character.zorp
for format in object-prg fonts-prg table-prg; do
  "$usr/bin/zorp" export "$example" "$format" -o "installed-$format.prg" || fail "the installed zorp export $format failed"
  (cd "$build" && ./zorp export "$example" "$format" -o "$scratch/run/built-$format.prg") || fail "the built zorp export $format failed"
  cmp "installed-$format.prg" "built-$format.prg" || fail "the installed $format differs from the built one"
done

# png-view loads the installed lib/zorp/libzorp_pictures.so
"$usr/bin/zorp" export "$example" png-view -o view.png || fail "the installed zorp export png-view failed"
file view.png | grep -q "PNG image data" || fail "the installed zorp export png-view wrote no PNG"
"$usr/bin/zorp" c64shot installed-object-prg.prg -o shot.png --frames 10 || fail "the installed zorp c64shot failed"
file shot.png | grep -q "PNG image data" || fail "the installed zorp c64shot wrote no PNG"
# --gif writes through the installed lib/zorp/libzorp_codecs.so
"$usr/bin/zorp" c64shot installed-object-prg.prg -o shot.gif --frames 3 --gif || fail "the installed zorp c64shot --gif failed"
file shot.gif | grep -q "GIF image data" || fail "the installed zorp c64shot --gif wrote no GIF"

# Every command, option and format "zorp --help" names is in the manual page and in the completion.
help=$("$usr/bin/zorp" --help)
manual=$(gzip -dc "$usr/share/man/man1/zorp.1.gz" | sed 's/\\-/-/g')
completion=$(cat "$usr/share/bash-completion/completions/zorp")
formats=$(sed -n '/^Formats:/,/^$/p' <<<"$help" | awk 'NF > 1 {print $1}')
[ -n "$formats" ] || fail "no formats in zorp --help"
words=$(printf '%s\n' $formats; grep -o -- '--[a-z0-9][a-z0-9-]*' <<<"$help" | sort -u; sed -n 's/^  zorp \([a-z][a-z0-9-]*\) .*/\1/p' <<<"$help")
for word in $words; do
  grep -qw -- "$word" <<<"$manual" || fail "the manual page does not name \"$word\" from zorp --help"
  grep -qw -- "$word" <<<"$completion" || fail "the completion does not offer \"$word\" from zorp --help"
done

lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log" >&2; fail "lintian found errors"; }
cat "$scratch/lintian.log"
echo "check_package: $(basename "$deb") is sound"
