#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 in build/fuzz and runs each for a bounded time
# (FUZZ_SECONDS, default 30) from its seed corpus. Any crash, leak or sanitizer report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
if ! command -v clang++-14 >/dev/null || ! ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzz.sh: needs clang-14 and libclang-rt-14-dev (apt-get install clang-14 libclang-rt-14-dev)" >&2
  exit 1
fi
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIFTSHINE_FUZZ=ON -DLIFTSHINE_TESTS=OFF -DLIFTSHINE_WERROR=ON \
  -DLIFTSHINE_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 >/dev/null
targets=(fuzz_remote_values fuzz_native_ad_data fuzz_native_revenue fuzz_player_data fuzz_service_texts fuzz_prefs
  fuzz_ads_settings fuzz_skeleton_file fuzz_scene_file)
cmake --build build/fuzz --target "${targets[@]}" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The targets run side by side, as many at once as there are cores (FUZZ_JOBS), each into its
# own log; a failing target's log is printed whole.
parallel=${FUZZ_JOBS:-$(nproc)}
run_target() {
  local t=$1 corpus="fuzz/corpus/${1#fuzz_}" work="build/fuzz/corpus/${1#fuzz_}" max_len=4096
  mkdir -p "$work"
  # The content files are larger than the short texts.
  case "$t" in fuzz_scene_file | fuzz_skeleton_file) max_len=16384 ;; esac
  build/fuzz/fuzz/"$t" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=0 \
    -artifact_prefix="build/fuzz/$t-" "$work" "$corpus" >"build/fuzz/$t.log" 2>&1
}
declare -A target_of=()
failed=()
reap_one() {
  local pid rc=0
  wait -n -p pid || rc=$?
  local t=${target_of[$pid]}
  unset "target_of[$pid]"
  if [ "$rc" -eq 0 ]; then
    echo "== $t: ${seconds}s, no crash"
  else
    echo "== $t FAILED (exit $rc):"
    cat "build/fuzz/$t.log"
    failed+=("$t")
  fi
}
for t in "${targets[@]}"; do
  while [ "${#target_of[@]}" -ge "$parallel" ]; do reap_one; done
  run_target "$t" &
  target_of[$!]=$t
done
while [ "${#target_of[@]}" -gt 0 ]; do reap_one; done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz.sh: ${#failed[@]} target(s) failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz.sh: every target ran ${seconds}s without a crash"
