#!/usr/bin/env bash
# Fresh machine to green tests: installs the Debian packages, builds, runs every test (unit tests,
# headless scripts, the desktop screenshot test under Xvfb), then the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for PD_FUZZ_SECONDS (15),
# then the threaded tests under ThreadSanitizer. PD_SKIP_SANITIZERS=1 skips all but the first pass.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each phase's wall time, printed at the end (also after a failing phase).
phases=()
phase() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  phases+=("$(printf '%-18s %4d s' "$name" $((SECONDS - start)))")
}
trap 'echo "phase times:"; for p in "${phases[@]}"; do echo "  $p"; done' EXIT
phase install bash scripts/install-deps.sh
phase build bash scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
phase tests ctest --preset default -j "$jobs"
if [ "${PD_SKIP_SANITIZERS:-0}" != "1" ]; then
  phase "sanitizer build" bash -c "cmake --preset asan -DPD_BUILD_FRONTEND=OFF && cmake --build --preset asan -j $jobs"
  phase "sanitizer tests" ctest --preset asan -j "$jobs" -E '^(script|frontend|record)\.'
  phase fuzz bash scripts/fuzz.sh "${PD_FUZZ_SECONDS:-15}"
  phase "thread sanitizer" bash -c "cmake --preset tsan -DPD_BUILD_FRONTEND=OFF && cmake --build --preset tsan -j $jobs --target pd_traffic_tsan_tests && ctest --preset tsan -R '^traffic\\.tsan$'"
  # ThreadSanitizer over the other tests that run more than one thread.
  phase "thread sanitizer (rest)" bash -c "cmake --build --preset tsan -j $jobs --target pd_thread_tests && TSAN_OPTIONS='halt_on_error=1 second_deadlock_stack=1' ./build-tsan/tests/pd_thread_tests"
fi
