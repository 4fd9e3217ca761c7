#!/usr/bin/env bash
# A screenshot set for every stage of play, headless and in a real window under Xvfb.
#   tools/screens.sh [OUT]        (OUT defaults to out/screens)
# Builds the Release app if needed (BUILD_DIR, default build/release), then plays level 1 with the
# built-in player twice per mode: `--choices free` (every stage of the wash) and `--choices paid`
# (a rewarded advert for a paid option; two levels, so the rating dialog after level 2 can show).
# The shots are taken with `--screenshot-on` at trace events (docs/app.md) and named by stage:
#   OUT/headless/*.png    liftshine --headless --autoplay 1 --seed 1 (and the paid run)
#   OUT/xvfb/*.png        the same in the window build under xvfb-run (window resolution)
# Each mode also keeps its traces and logs in OUT/<mode>/runs/. A stage that did not happen in a
# run (the new-item popup before a second level is authored, the rating dialog before level 2 is
# won) has no PNG; the run's log says which triggers never matched. MODES=headless or MODES=xvfb
# runs one mode only. Exit 1 when a run fails or a mode writes no PNG at all.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$repo/out/screens}")
build=${BUILD_DIR:-$repo/build/release}
modes=${MODES:-"headless xvfb"}
bin="$build/src/app/liftshine"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIFTSHINE_TESTS=OFF -DLIFTSHINE_BENCH=OFF
fi
cmake --build "$build" --target liftshine -j "$(nproc)"

# The stages of level 1 as the free run plays it. Delays are game seconds after the event: the
# panels have slid in, the wash is about half done, the water choice row is up before the tap.
free_shots=(
  "splash=scene:name=Splash+3"
  "main=panel:name=MainPanel:action=show+2.8"
  "water=level:action=created+3.4"
  "wash=step:action=set:waterLevel=1+7"     # the first wash; its second match is the rinse
  "foam=step:action=set:waterLevel=2+8"
  "collapse=ad:op=show:format=collapse+0.3"   # a plain one is closed within a second
  "interstitial=ad:op=show:format=inter+1"
  "win=panel:name=WinPanel:action=show+3.5"   # stars and coins, before the new-item popup
  "win-next=panel:name=NewItemPop:action=hide+2.6"   # the win panel again, with its Next button
  "newitem=panel:name=NewItemPop:action=show+1"
  "rating=review:op=launch+0.5"
)
paid_shots=(
  "paid-water=level:action=created+3.4"
  "paid-rewarded=ad:op=show:format=rewarded+2"
  "paid-reward-granted=ad:op=reward+0.2"
  "paid-win=panel:name=WinPanel:action=show+3.5"
  "paid-newitem=panel:name=NewItemPop:action=show+0.3"   # the paid player claims it at once
  "paid-level2=level:action=created:number=2+3.4"
  "paid-rating=review:op=launch+0.5"
)
join() { local IFS=,; echo "$*"; }

# run MODE NAME CHOICES LEVELS SHOTS: one play-through into OUT/MODE.
run() {
  local mode=$1 name=$2 choices=$3 levels=$4 shots=$5
  local dir="$out/$mode" runs="$out/$mode/runs"
  local args=(--autoplay "$levels" --seed 1 --choices "$choices"
              --data-dir "$runs/data-$name" --trace "$runs/$name.trace.jsonl"
              --screenshot-dir "$dir" --screenshot-on "$shots")
  if [ "$mode" = headless ]; then
    # 40000 frames are 11 minutes of game time: a player that got stuck still ends.
    "$bin" --headless --frames 40000 "${args[@]}" >"$runs/$name.log" 2>&1
  else
    # ASan is not in a Release build, but the X driver's exit leak is not ours either way.
    ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 900 \
      xvfb-run -a -s "-screen 0 1080x1920x24" "$bin" "${args[@]}" >"$runs/$name.log" 2>&1
    if grep -q "headless instead" "$runs/$name.log"; then
      echo "screens: $mode/$name: the window did not open" >&2
      return 1
    fi
  fi
}

status=0
for mode in $modes; do
  if [ "$mode" = xvfb ] && ! command -v xvfb-run >/dev/null; then
    echo "screens: xvfb-run is missing (tools/setup-deps.sh installs it)" >&2
    status=1
    continue
  fi
  rm -rf "$out/$mode"
  mkdir -p "$out/$mode/runs"
  echo "screens: $mode: the free and the paid play-through"
  pids=()
  run "$mode" free free 1 "$(join "${free_shots[@]}")" &
  free_pid=$!
  run "$mode" paid paid 2 "$(join "${paid_shots[@]}")" &
  paid_pid=$!
  wait "$free_pid" || { echo "screens: the $mode free run failed (see $out/$mode/runs/free.log)" >&2; status=1; }
  # The paid run's second level is there for the rating dialog only: a level 2 that cannot be won
  # yet is reported, and the level 1 shots of that run still count.
  wait "$paid_pid" || echo "screens: the $mode paid run did not win both levels (see $out/$mode/runs/paid.log)" >&2
  # The wash step's second free-water match is the rinse.
  [ -f "$out/$mode/wash_2.png" ] && mv "$out/$mode/wash_2.png" "$out/$mode/rinse.png"
  n=$(find "$out/$mode" -maxdepth 1 -name '*.png' | wc -l)
  echo "screens: $mode: $n PNGs in $out/$mode"
  grep -h "screenshot-on" "$out/$mode/runs/"*.log | sed "s/^/screens: $mode: /" || true
  [ "$n" -gt 0 ] || status=1
done
exit $status
