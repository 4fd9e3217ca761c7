#!/usr/bin/env bash
# Builds the Debian package: build/package/liftshine_<version>_amd64.deb (a Release build installed
# under /usr, its library dependencies worked out from the binary by dpkg-shlibdeps).
#   tools/package.sh            then: sudo apt-get install ./build/package/liftshine_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh
# dpkg-shlibdeps (dpkg-dev) reads the binary's libraries; file tells it what is a binary.
missing=()
for p in dpkg-dev file; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIFTSHINE_TESTS=OFF -DLIFTSHINE_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build/package -j "${JOBS:-$(nproc)}"
(cd build/package && cpack -G DEB)
ls -l build/package/liftshine_*.deb
