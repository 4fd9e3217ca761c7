#!/usr/bin/env bash
# Sets up and runs every test: unit and scenario tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets for a bounded time each.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh
jobs=$(nproc)
# Shared modules and compressed line-table debug info keep the sanitized build under 2 GB of disk
# (a static build with full debug info takes over 5 GB); sanitizer reports still name file and line.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLIFTSHINE_SANITIZE=ON -DLIFTSHINE_BENCH=OFF \
  -DLIFTSHINE_SHARED_MODULES=ON -DCMAKE_CXX_FLAGS_DEBUG="-g1 -gz" -DCMAKE_C_FLAGS_DEBUG="-g1 -gz" \
  -DCMAKE_EXE_LINKER_FLAGS="-gz" -DCMAKE_SHARED_LINKER_FLAGS="-gz"
cmake --build build/test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 600
if [ -x tools/fuzz.sh ]; then tools/fuzz.sh; fi
