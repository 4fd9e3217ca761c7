#!/usr/bin/env bash
# Takes the AppStream screenshots (data/screenshots/{main,wash,win}.png) from the game itself:
# a headless run of Level 1 with seed 1, shots at the main panel, half-way through the first wash
# and at the win panel, halved to 540x960.
#   tools/appstream-shots.sh [BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/rel/src/app/liftshine}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$bin" --headless --autoplay 1 --seed 1 --data-dir "$tmp/data" --screenshot-dir "$tmp" \
  --screenshot-on "main=panel:name=MainPanel:action=show+2.8,wash=step:action=set:waterLevel=1+4,win=panel:name=WinPanel:action=show+3.5" \
  >"$tmp/run.log" 2>&1
mkdir -p data/screenshots
for shot in main wash win; do
  convert "$tmp/$shot.png" -resize 540x960 -strip "data/screenshots/$shot.png"
done
ls -l data/screenshots
