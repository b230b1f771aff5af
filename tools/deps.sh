#!/usr/bin/env bash
# Installs the Debian packages ZORP needs to build, test and run, when any is missing.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgif-dev libgtest-dev libgmock-dev libbenchmark-dev cc65 acme
          xvfb xauth clang libclang-rt-14-dev fonts-dejavu-core nlohmann-json3-dev libpng-dev zlib1g-dev)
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
