#!/usr/bin/env bash
# The install tree, as a player gets it: copy the source tree, build and install the copy into a
# temporary prefix, delete the copy, then play Level 1 headless with the installed binary from
# another working directory. The desktop entry and the AppStream metainfo must validate, and the
# icons, the manual page and the licence must be where desktops and man look for them.
#   install_test.sh SOURCE_DIR VERSION
# With LIFTSHINE_INSTALL_BUILD_DIR naming a Release build of this tree that has built `liftshine`,
# `liftshine_icons` and `liftshine_man` (CI's user build), the test installs from it instead of
# building a copy, so CI compiles the optimised game once.
set -euo pipefail
src=$1
version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/liftshine-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

prebuilt=${LIFTSHINE_INSTALL_BUILD_DIR:-}
if [ -n "$prebuilt" ]; then
  [ -f "$prebuilt/CMakeCache.txt" ] || fail "LIFTSHINE_INSTALL_BUILD_DIR=$prebuilt is not a configured build folder"
  grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$prebuilt/CMakeCache.txt" ||
    fail "LIFTSHINE_INSTALL_BUILD_DIR=$prebuilt is not a Release build"
  cmake --install "$prebuilt" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "install from $prebuilt failed"; }
else
  mkdir -p "$work/src"
  tar -C "$src" --exclude=./build --exclude=./.git --exclude=./out -cf - . | tar -C "$work/src" -xf -
  cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIFTSHINE_TESTS=OFF \
    -DLIFTSHINE_BENCH=OFF >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure failed"; }
  cmake --build "$work/build" -j "${INSTALL_TEST_JOBS:-2}" >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log"; fail "build failed"; }
  cmake --install "$work/build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "install failed"; }
  rm -rf "$work/src" "$work/build"
fi

p=$work/prefix
for f in bin/liftshine share/liftshine/scenes/Main.json share/liftshine/levels/Level9.json \
  share/applications/io.liftshine.LiftShine.desktop share/metainfo/io.liftshine.LiftShine.metainfo.xml \
  share/icons/hicolor/scalable/apps/io.liftshine.LiftShine.svg share/man/man6/liftshine.6.gz \
  share/doc/liftshine/LICENSE share/doc/liftshine/copyright share/doc/liftshine/README.md; do
  [ -e "$p/$f" ] || fail "missing $f"
done
for size in 16 24 32 48 64 128 256 512; do
  png=$p/share/icons/hicolor/${size}x${size}/apps/io.liftshine.LiftShine.png
  [ -s "$png" ] || fail "missing the ${size}px icon"
  file_size=$(python3 -c "import struct,sys;d=open(sys.argv[1],'rb').read(24);print(*struct.unpack('>II',d[16:24]))" "$png")
  [ "$file_size" = "$size $size" ] || fail "the ${size}px icon is $file_size"
done
if find "$p/share/liftshine" -name '*.py' | grep -q .; then fail "generator scripts were installed"; fi

desktop-file-validate "$p/share/applications/io.liftshine.LiftShine.desktop"
appstreamcli validate --no-net "$p/share/metainfo/io.liftshine.LiftShine.metainfo.xml"
gzip -t "$p/share/man/man6/liftshine.6.gz"

[ "$("$p/bin/liftshine" --version)" = "liftshine $version" ] || fail "--version is not 'liftshine $version'"

# Play from somewhere else, with nothing pointing at the content. The built-in player wins Level 1
# in about 40 s of game time; 20,000 frames (5.5 min) bound a run that cannot win.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
env -u LIFTSHINE_ASSETS "$p/bin/liftshine" --headless --autoplay 1 --seed 1 --frames 20000 --data-dir "$work/data" \
  --report "$work/report.json" >"$work/run.log" 2>&1 || { tail -n 20 "$work/run.log"; fail "the installed game did not win Level 1"; }
grep -q "assets $p/share/liftshine" "$work/data/liftshine.log" || fail "the game did not use the installed content"
python3 - "$work/report.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
levels = r["levels"]
assert len(levels) == 1 and levels[0]["won"] and levels[0]["authored_level"] == 1, levels
assert r["final_record"]["currentLevel"] == 2, r["final_record"]
PY
echo "install test: the installed game won Level 1 from $p"
