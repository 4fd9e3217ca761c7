#!/usr/bin/env bash
# The browser's frame times beside the native window's, on the same machine in the same session
# (docs/web.md): runs the browser test (tools/web-test.sh, which measures Chromium's frames and
# writes figures.json), then the native window under Xvfb at the same pixel size as the phone
# page (1170x2532: 390x844 at a device pixel ratio of 3), and prints both with their ratios.
#
#   bench/web_frames.sh [NATIVE_BINARY]    (default build/rel/src/app/liftshine)
#
# Native runs: the main panel idle (6000 frames, of which the splash is the first ~700) and the
# built-in player's Level 1 (seed 1). The browser's rows are the test's: the idle main panel (6 s
# after it shows), the first wash (from its tool taking input to its completion) and the whole
# Level 1 run. A frame's time is the game's whole frame without the wait for the display's pace.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/rel/src/app/liftshine}
[ -x "$native" ] || {
  echo "web_frames: no native binary at $native (build it: cmake --build build/rel --target liftshine)" >&2
  exit 1
}
out=out/web-frames
rm -rf "$out"
mkdir -p "$out"
LIFTSHINE_WEB_SHOTS=$PWD/$out tools/web-test.sh

run_native() { # NAME ARGS...: one window run under Xvfb with its own data folder
  local name=$1
  shift
  local data=$out/native-$name
  mkdir -p "$data"
  echo '{"x": 0, "y": 0, "width": 1170, "height": 2532}' >"$data/window.json"
  xvfb-run -a -s "-screen 0 1280x2600x24" "$native" --data-dir "$data" --report "$out/native-$name.json" \
    "$@" 2>"$out/native-$name.err" || {
    echo "web_frames: the native $name run failed:" >&2
    tail -5 "$out/native-$name.err" >&2
    exit 1
  }
}
run_native main-panel --seed 3 --frames 6000
run_native level1 --seed 1 --autoplay 1

python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
web = json.load(open(f"{out}/figures.json"))
def native(name):
    r = json.load(open(f"{out}/native-{name}.json"))
    f = dict(r["frame_time_ms"])
    f["per_second"] = round(r["frames"] / r["wall_seconds"], 1)
    f["frames"] = r["frames"]
    return f
rows = [("main panel, idle", web["browser_main_panel_frame_ms"], native("main-panel")),
        ("Level 1 by the built-in player", web["browser_level1_frame_ms"], native("level1")),
        ("the first wash (browser only)", web["browser_wash_frame_ms"], None)]
print("| | Chromium p50 / p90 ms | native window p50 / p90 ms | ratio p50 / p90 | frames shown per second, Chromium / native |")
print("|---|---|---|---|---|")
for name, b, n in rows:
    if n is None:
        print(f"| {name} | {b['p50']} / {b['p90']} | | | {b.get('per_second', '')} |")
        continue
    ratio = lambda k: f"{b[k] / n[k]:.2f}x" if n[k] else "-"
    print(f"| {name} | {b['p50']} / {b['p90']} | {n['p50']} / {n['p90']} | {ratio('p50')} / {ratio('p90')} | "
          f"{b.get('per_second', '')} / {n['per_second']} |")
print(f"first frame in Chromium: {web['first_frame_ms']} ms")
PY
