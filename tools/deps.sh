#!/usr/bin/env bash
# Installs the Debian packages ZORP needs, when any is missing.
#   bash tools/deps.sh          what building and running ZORP need (the start command)
#   bash tools/deps.sh test     those and what the tests, the benchmarks and the fuzzing need (the test command)
#   bash tools/deps.sh --print [test]   lists the packages instead of installing them
set -euo pipefail
# building: the compiler, CMake, Qt, the GIF, PNG and JSON libraries, cc65 for the displayers; running: a font
# (and rsvg-convert for the icons the build draws from their SVG)
run_packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgif-dev libpng-dev zlib1g-dev nlohmann-json3-dev cc65
              fonts-dejavu-core librsvg2-bin)
# testing: GoogleTest, Google Benchmark, ACME (the assembler tests), an X server for the GUI checks, clang for fuzzing
# and the Debian package's check (dpkg-dev, lintian, the desktop-entry and MIME tools), the disk-image readers,
# and optipng, which packs the manual's pictures
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev acme xvfb xauth clang libclang-rt-14-dev
               dpkg-dev file lintian desktop-file-utils shared-mime-info cc1541 cbmconvert optipng)

print=0
if [ "${1:-}" = "--print" ]; then
  print=1
  shift
fi
packages=("${run_packages[@]}")
case "${1:-}" in
  "") ;;
  test) packages+=("${test_packages[@]}") ;;
  *) echo "usage: bash tools/deps.sh [--print] [test]" >&2; exit 2 ;;
esac
if [ "$print" -eq 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
