#!/usr/bin/env bash
# Installs the Debian packages the game and its tests build against, only when some are missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config xvfb xauth libgl1-mesa-dri libegl1 libgles-dev libegl-dev
  libsdl2-dev libstb-dev libbullet-dev libenet-dev libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core xdg-utils clang libclang-rt-14-dev python3
  redis-server libhiredis-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo_cmd apt-get update -qq
$sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
