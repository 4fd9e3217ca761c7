#!/usr/bin/env bash
# Sets up and runs every test: unit and scenario tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets for a bounded time each, then the browser
# build's test in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh
jobs=$(nproc)
# Shared modules and compressed line-table debug info keep the sanitized build under 2 GB of disk
# (a static build with full debug info takes over 5 GB); sanitizer reports still name file and line.
# The test programs' files are compiled in batches (LIFTSHINE_UNITY_TESTS, about half their CPU
# time) and every target precompiles the common standard and JSON headers (LIFTSHINE_PCH).
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLIFTSHINE_SANITIZE=ON -DLIFTSHINE_BENCH=OFF \
  -DLIFTSHINE_WERROR=ON -DLIFTSHINE_SHARED_MODULES=ON -DLIFTSHINE_UNITY_TESTS=ON -DLIFTSHINE_PCH=ON -DCMAKE_CXX_FLAGS_DEBUG="-g1 -gz" \
  -DCMAKE_C_FLAGS_DEBUG="-g1 -gz" -DCMAKE_EXE_LINKER_FLAGS="-gz" -DCMAKE_SHARED_LINKER_FLAGS="-gz"
cmake --build build/test -j "$jobs"
# A user's plain configure (optimised, tests on, no options) must build: the optimiser brings its
# own warnings, which a user's build shows but never stops on. To keep CI time down this builds
# the game and the two test programs that once stopped a Release build, not every test program a
# second time, and the install test (install_tree) installs this same build instead of compiling
# the game once more.
cmake -S . -B build/user-release -DCMAKE_BUILD_TYPE=Release
cmake --build build/user-release -j "$jobs" --target liftshine liftshine_icons liftshine_man test_game test_engine_prefs
export LIFTSHINE_INSTALL_BUILD_DIR=$PWD/build/user-release
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 600
build/user-release/tests/engine/prefs/test_engine_prefs --gtest_brief=1
if [ -x tools/fuzz.sh ]; then tools/fuzz.sh; fi
# The browser build in headless Chromium (docs/web.md): builds build/web, installs what it needs
# (emscripten, chromium, node and npm from Debian, the test's pinned npm package) and prints the
# node test runner's TAP.
tools/web-test.sh
