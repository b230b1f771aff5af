#!/usr/bin/env bash
# Installs what building needs, builds ZORP as Release in build-package and makes the Debian package there:
# build-package/zorp_VERSION_ARCH.deb, which `sudo apt-get install ./build-package/zorp_*.deb` installs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
missing=()
for tool in dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  # the package's dependencies are found with dpkg-shlibdeps (dpkg-dev), which reads the program with file
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq dpkg-dev file
fi
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORP_TESTS=OFF -DZORP_BENCH=OFF
cmake --build build-package
(cd build-package && cpack -G DEB)
ls build-package/zorp_*.deb
