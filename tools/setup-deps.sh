#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need, when any is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libbox2d-dev nlohmann-json3-dev libimgui-dev
  librsvg2-dev libcairo2-dev libcli11-dev libspdlog-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  xvfb xauth imagemagick clang-14 libclang-rt-14-dev
  desktop-file-utils appstream python3)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
