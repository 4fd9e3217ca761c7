#!/usr/bin/env bash
# Sets up, builds and plays the game. With no display it runs the headless autoplay demo and
# writes screenshots to out/screens.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIFTSHINE_TESTS=OFF -DLIFTSHINE_BENCH=OFF
cmake --build build/release -j "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/src/app/liftshine "$@"
fi
mkdir -p out/screens
echo "play: no display; running the headless demo (screenshots in out/screens)"
exec build/release/src/app/liftshine --headless --autoplay 1 --seed 1 --data-dir out/demo-data \
  --screenshot-dir out/screens --screenshot-every 2 --report out/demo-report.json "$@"
