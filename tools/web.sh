#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) into build/web/site and, with --serve, serves it
# on 127.0.0.1. See docs/web.md.
#
#   tools/web.sh            set up, build the libraries (once) and the game
#   tools/web.sh --serve    the same, then serve build/web/site on http://127.0.0.1:8080/
#   tools/web.sh --serve --port N
#
# Everything comes from Debian 12: emscripten and its JavaScript tools, and the sources of SDL2,
# SDL2_image, SDL2_ttf, FreeType, Box2D and Dear ImGui, fetched with `apt-get source` through an
# apt configuration of our own in build/web/apt (the machine's apt setup is not changed; the
# source entries are the machine's own package entries turned into deb-src). Emscripten's own
# "ports" download from the internet and are never used. The SVG art is rasterised to PNG by the
# native build of tools/svg_bake (librsvg does not build for the web).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
serve=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --port)
      shift
      port=${1:?--port needs a number}
      ;;
    *)
      echo "web.sh: unknown option '$1' (use --serve, --port N)" >&2
      exit 2
      ;;
  esac
  shift
done
jobs=${WEB_JOBS:-$(nproc)}
[ "$jobs" -gt 4 ] && jobs=4

web=$root/build/web
src=$web/src
prefix=$web/prefix
mkdir -p "$web" "$src" "$prefix"

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# 1. Debian packages: the native tools (the desktop's own set), emscripten, dpkg-dev for
#    `apt-get source`, brotli/gzip to measure the download.
tools/setup-deps.sh
need=(emscripten dpkg-dev brotli gzip)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Emscripten's JavaScript optimizer needs Debian's node modules (acorn) even when the machine's
# node is another build.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EMCC_CORES=$jobs

# 2. Source packages, through an apt configuration of our own.
sources=(libsdl2 libsdl2-image libsdl2-ttf freetype box2d imgui)
fetch_sources() {
  local apt=$web/apt
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
  : >"$apt/empty.list"
  local n=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt/parts/web-$n.sources"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    sed -nE 's/^deb (.*)/deb-src \1/p' "$f" >"$apt/parts/web-$n.list"
  done
  if [ "$n" -eq 0 ]; then
    echo "web: no apt sources found in /etc/apt to take the source packages from" >&2
    exit 1
  fi
  local opts=(-o "Dir::Etc::SourceList=$apt/empty.list" -o "Dir::Etc::SourceParts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
  apt-get "${opts[@]}" -qq update
  (cd "$src" && apt-get "${opts[@]}" -qq source --download-only "${sources[@]}")
}
src_dir() { # the unpacked folder of a source package (the newest when there are several)
  find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort -V | tail -1
}
have_all=1
for s in "${sources[@]}"; do [ -n "$(src_dir "$s")" ] || have_all=0; done
if [ "$have_all" -eq 0 ]; then
  echo "web: fetching the source packages ${sources[*]}"
  fetch_sources
  for dsc in "$src"/*.dsc; do
    name=$(basename "$dsc" .dsc)
    dir=$src/$(echo "$name" | sed -E 's/_/-/; s/-[0-9]+(\+deb[0-9a-z]+)?$//; s/-[0-9]+$//')
    [ -d "$dir" ] || (cd "$src" && dpkg-source -q -x --no-check "$dsc" >/dev/null)
  done
fi

# 3. The libraries, each built once with emscripten (static, size-optimised, no debug info)
#    and installed into build/web/prefix.
flags="-Os -DNDEBUG"
cm() { # cm NAME SRC [cmake options…]
  local name=$1 dir=$2
  shift 2
  [ -f "$prefix/.$name.done" ] && return 0
  echo "web: building $name"
  emcmake cmake -S "$dir" -B "$web/deps/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_CXX_FLAGS_RELEASE="$flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$web/deps/$name.log" 2>&1 ||
    {
      tail -30 "$web/deps/$name.log"
      exit 1
    }
  cmake --build "$web/deps/$name" -j "$jobs" >>"$web/deps/$name.log" 2>&1 &&
    cmake --install "$web/deps/$name" >>"$web/deps/$name.log" 2>&1 ||
    {
      tail -30 "$web/deps/$name.log"
      exit 1
    }
  touch "$prefix/.$name.done"
}
mkdir -p "$web/deps"
cm sdl2 "$(src_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_HIDAPI=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
  -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_FILESYSTEM=OFF -DSDL_DISKAUDIO=OFF \
  -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON
cm freetype "$(src_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cm sdl2_ttf "$(src_dir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
cm sdl2_image "$(src_dir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cm box2d "$(src_dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
# Dear ImGui has no build system of its own: the project's web CMake compiles its four core files
# from this folder (LIFTSHINE_IMGUI_DIR).
imgui_dir=$(src_dir imgui)

# 4. The SVG art as PNG, by the native rasteriser (the desktop's own librsvg path).
native=$web/native
if [ ! -x "$native/tools/svg_bake/svg_bake" ] || [ -n "$(find src/engine/render tools/svg_bake -newer "$native/tools/svg_bake/svg_bake" -name '*.[ch]pp' 2>/dev/null | head -1)" ]; then
  echo "web: building the native SVG baker"
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIFTSHINE_TESTS=OFF -DLIFTSHINE_BENCH=OFF \
    -DLIFTSHINE_WERROR=OFF >"$web/native.log" 2>&1 || {
    tail -30 "$web/native.log"
    exit 1
  }
  cmake --build "$native" -j "$jobs" --target svg_bake >>"$web/native.log" 2>&1 || {
    tail -30 "$web/native.log"
    exit 1
  }
fi
stage=$web/stage
rm -rf "$stage"
mkdir -p "$stage/assets" "$stage/fonts"
# Content only: the generator scripts stay behind.
# Content only (the generator scripts stay behind): JSON without its indentation, SVG baked,
# anything else as it is.
python3 - assets "$stage/assets" <<'PY'
import json, pathlib, shutil, sys
src, dst = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
for f in sorted(src.rglob("*")):
    if not f.is_file() or f.suffix in (".py", ".svg", ".pyc"):
        continue
    out = dst / f.relative_to(src)
    out.parent.mkdir(parents=True, exist_ok=True)
    if f.suffix != ".json":
        shutil.copyfile(f, out)
        continue
    try:
        data = json.loads(f.read_text(encoding="utf-8"))
    except ValueError as e:
        sys.exit(f"web: {f}: not valid JSON ({e})")
    out.write_text(json.dumps(data, separators=(",", ":"), ensure_ascii=False), encoding="utf-8")
PY
"$native/tools/svg_bake/svg_bake" assets "$stage/assets" --density 1.5
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$stage/fonts/"
date >"$stage/stamp" # relinks the page when the content changed

# 5. The game.
echo "web: building the game"
emcmake cmake -S . -B "$web/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DLIFTSHINE_TESTS=OFF -DLIFTSHINE_BENCH=OFF -DLIFTSHINE_WEB_PREFIX="$prefix" \
  -DLIFTSHINE_IMGUI_DIR="$imgui_dir" -DLIFTSHINE_WEB_STAGE="$stage" >"$web/game.log" 2>&1 || {
  tail -40 "$web/game.log"
  exit 1
}
if ! cmake --build "$web/game" -j "$jobs" --target liftshine >>"$web/game.log" 2>&1; then
  grep -E ': (error|warning): ' "$web/game.log" | sort -u | head -40
  tail -5 "$web/game.log"
  exit 1
fi
site=$web/site
mkdir -p "$site"
cp "$web/game/src/app/liftshine.js" "$web/game/src/app/liftshine.wasm" "$web/game/src/app/liftshine.data" "$site/"
# remote-config.json: the site's own remote values, asked when the address names no other
# (docs/web.md).
cp src/app/web/index.html src/app/web/page.js src/app/web/page.css src/app/web/remote-config.json "$site/"
total=0
for f in "$site"/*; do total=$((total + $(stat -c %s "$f"))); done
echo "web: built $site ($((total / 1024)) KiB)"

if [ "$serve" -eq 1 ]; then
  echo "web: serving http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
