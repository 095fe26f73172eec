#!/usr/bin/env bash
# Fresh machine to green tests: installs the Debian packages, builds, runs every test (unit tests,
# headless scripts, the desktop screenshot test under Xvfb), then the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for PD_FUZZ_SECONDS (10),
# then the threaded tests under ThreadSanitizer. PD_SKIP_SANITIZERS=1 skips all but the first pass.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each phase's wall time and CPU time, printed at the end (also after a failing phase).
phases=()
# CPU seconds (user + sys) of the finished children so far, into $cpu: the shell's own `times`,
# run in this shell (a subshell would not see them).
cpu_file=$(mktemp)
cpu_now() {
  times >"$cpu_file"
  cpu=$(awk 'END { for (i = 1; i <= 2; i++) { split($i, a, /[ms]/); t += a[1] * 60 + a[2] } printf "%d", t }' "$cpu_file")
}
phase() {
  local name=$1 start=$SECONDS cpu_before
  shift
  cpu_now
  cpu_before=$cpu
  "$@"
  cpu_now
  phases+=("$(printf '%-24s %4d s wall %6d s cpu' "$name" $((SECONDS - start)) $((cpu - cpu_before)))")
}
trap 'echo "phase times:"; for p in "${phases[@]}"; do echo "  $p"; done' EXIT
phase install bash scripts/install-deps.sh
# A fresh tree (CI's clean clone) is built with line tables only: enough for a failing test's report,
# and a third cheaper to compile than full debug information. An existing build keeps its flags.
fresh=()
if [ ! -f build/CMakeCache.txt ]; then fresh=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"); fi
phase build bash scripts/build.sh "${fresh[@]}"
jobs=$(nproc 2>/dev/null || echo 2)
phase tests ctest --preset default -j "$jobs"
if [ "${PD_SKIP_SANITIZERS:-0}" != "1" ]; then
  # One clang ASan/UBSan tree serves the unit tests and the fuzz targets.
  # (Only what its tests and fuzz runs use: the scripts and the save torture are not run here.)
  fuzzers=$(for seeds in tests/fuzz/corpus/*/; do basename "$seeds"; done)
  phase "sanitizer build" bash -c "cmake --preset asan && cmake --build --preset asan -j $jobs --target pd_tests test_record $(echo $fuzzers)"
  phase "sanitizer tests" ctest --preset asan -j "$jobs" -E '^(script|frontend|record)\.'
  phase fuzz bash scripts/fuzz.sh "${PD_FUZZ_SECONDS:-10}"
  # ThreadSanitizer over the tests that run more than one thread (on the engine layer alone).
  phase "thread sanitizer" bash -c "cmake --preset tsan && cmake --build --preset tsan -j $jobs --target pd_thread_tests && TSAN_OPTIONS='halt_on_error=1 second_deadlock_stack=1' ./build-tsan/tests/pd_thread_tests"
fi
