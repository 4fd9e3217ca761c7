#!/usr/bin/env bash
# Screenshot smoke test of the real window: runs the sandbox scene headless and in a window under
# Xvfb, both writing screenshots, and compares the window's first screenshot with the headless one
# of the same frame (the first frame of both runs: the skeleton at time 0, no particles yet).
#   tools/xvfb-smoke.sh [BUILD_DIR | LIFTSHINE_BINARY] [OUT_DIR]
# BUILD_DIR defaults to ./build (its src/app/liftshine is run), OUT_DIR to a fresh temporary
# folder (kept, so the pictures can be looked at). ctest runs it as `xvfb_smoke`. Needs xvfb-run and ImageMagick (tools/setup-deps.sh installs both).
# Exit 0 when the pictures match (mean absolute difference below MAX_MAE, default 0.04 of full
# scale), 1 when they do not or a run fails.
set -euo pipefail

build=${1:-build}
out=${2:-$(mktemp -d /tmp/liftshine-xvfb-XXXXXX)}
max_mae=${MAX_MAE:-0.04}
bin="$build/src/app/liftshine"
[ -f "$build" ] && bin="$build"
# The Debian binaries by full path: a `convert` earlier on PATH may be something else.
convert=/usr/bin/convert
compare=/usr/bin/compare

for tool in "$bin" /usr/bin/xvfb-run "$convert" "$compare"; do
  [ -x "$tool" ] || { echo "xvfb-smoke: missing $tool" >&2; exit 1; }
done
mkdir -p "$out"
rm -rf "$out/headless" "$out/window"

echo "xvfb-smoke: headless run"
"$bin" --headless --scene sandbox --frames 120 --data-dir "$out/data-headless" \
  --screenshot-dir "$out/headless" --screenshot-every 1 >"$out/headless.log" 2>&1 ||
  { echo "xvfb-smoke: headless run failed:" >&2; tail -20 "$out/headless.log" >&2; exit 1; }

echo "xvfb-smoke: window run under Xvfb"
# ASan reports a leak inside the X/GL driver at exit; it is not ours (docs/app.md).
# A later option wins, so this holds under the test runner's own ASAN_OPTIONS too.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
  timeout 120 xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$bin" --scene sandbox --frames 120 --data-dir "$out/data-window" \
  --screenshot-dir "$out/window" --screenshot-every 1 >"$out/window.log" 2>&1 ||
  { echo "xvfb-smoke: window run failed:" >&2; tail -20 "$out/window.log" >&2; exit 1; }

# Without a display the game falls back to headless, which would compare headless with itself.
if grep -q "headless instead" "$out/window.log"; then
  echo "xvfb-smoke: the window did not open:" >&2
  grep "headless instead" "$out/window.log" >&2
  exit 1
fi

first_headless=$(ls "$out/headless"/frame_*.png 2>/dev/null | head -1)
first_window=$(ls "$out/window"/frame_*.png 2>/dev/null | head -1)
[ -n "$first_headless" ] || { echo "xvfb-smoke: no headless screenshot in $out/headless" >&2; exit 1; }
[ -n "$first_window" ] || { echo "xvfb-smoke: no window screenshot in $out/window" >&2; exit 1; }
if [ "$(basename "$first_headless")" != "$(basename "$first_window")" ]; then
  echo "xvfb-smoke: first screenshots are of different frames: $first_headless, $first_window" >&2
  exit 1
fi

# The window captures its letterboxed area at window resolution: scale the headless shot to it.
size=$("$convert" "$first_window" -format '%wx%h' info:)
"$convert" "$first_headless" -resize "${size}!" -alpha off "$out/headless_scaled.png"
"$convert" "$first_window" -alpha off "$out/window_flat.png"
# compare prints "absolute (normalised)" on stderr and exits 1 when the images differ at all.
mae=$("$compare" -metric MAE "$out/headless_scaled.png" "$out/window_flat.png" null: 2>&1 >/dev/null || true)
norm=$(echo "$mae" | sed -n 's/.*(\(.*\)).*/\1/p')
[ -n "$norm" ] || { echo "xvfb-smoke: compare said: $mae" >&2; exit 1; }
echo "xvfb-smoke: $(basename "$first_window") at $size, mean absolute difference $norm (max $max_mae); pictures in $out"
if awk -v m="$norm" -v max="$max_mae" 'BEGIN { exit !(m < max) }'; then
  echo "xvfb-smoke: 1 passed, 0 failed"
else
  echo "xvfb-smoke: the window picture differs from the headless one" >&2
  echo "xvfb-smoke: 0 passed, 1 failed"
  exit 1
fi
