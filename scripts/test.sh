#!/usr/bin/env bash
# Fresh machine to green tests: installs the Debian packages, builds, runs every test (unit tests,
# headless scripts, the desktop screenshot test under Xvfb), then the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for PD_FUZZ_SECONDS (30),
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
jobs=$(nproc 2>/dev/null || echo 2)
# A fresh tree (CI's clean clone) is compiled in batches of files (PD_UNITY) and with line tables
# only: enough for a failing test's report, a third cheaper to compile than full debug information,
# and the batches halve it again. An existing build keeps its settings.
# A batch fails when two of its files define the same name in an anonymous namespace: the files the
# errors name are then compiled alone (PD_UNITY_SKIP) and the build goes on; add them to
# PD_UNITY_KNOWN_CLASHES in CMakeLists.txt (or rename the helper) to spare CI the retry.
unity_build() {  # TREE PRESET [TARGETS...]
  local tree=$1 preset=$2 log skip=() tries=0 found rc targets=()
  shift 2
  if [ $# -gt 0 ]; then targets=(--target "$@"); fi
  log=$(mktemp)
  while true; do
    rc=0
    cmake --build --preset "$preset" -j "$jobs" "${targets[@]}" -- -k 0 2>&1 | tee "$log" || rc=$?
    if [ "$rc" -eq 0 ]; then rm -f "$log"; return 0; fi
    grep -q '^PD_UNITY:BOOL=ON' "$tree/CMakeCache.txt" || return 1
    found=$(grep -oE "^$PWD/[^:]+\.(cpp|cc):[0-9]+:[0-9]+: error:" "$log" | cut -d: -f1 | sed "s|^$PWD/||" | sort -u)
    for f in $found; do [[ " ${skip[*]} " == *" $f "* ]] || skip+=("$f"); done
    tries=$((tries + 1))
    if [ -z "$found" ] || [ "$tries" -gt 3 ]; then return 1; fi
    echo "unity build: compiling alone (add to PD_UNITY_KNOWN_CLASHES in CMakeLists.txt): ${skip[*]}"
    cmake -S . -B "$tree" -DPD_UNITY_SKIP="$(IFS=';'; echo "${skip[*]}")" >/dev/null
  done
}
fresh_build() {
  if [ ! -f build/CMakeCache.txt ]; then
    cmake --preset default -DPD_UNITY=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
  else
    cmake --preset default
  fi
  unity_build build default
}
phase build fresh_build
phase tests ctest --preset default -j "$jobs"
if [ "${PD_SKIP_SANITIZERS:-0}" != "1" ]; then
  # One clang ASan/UBSan tree serves the unit tests and the fuzz targets.
  # (Only what its tests and fuzz runs use: the scripts and the save torture are not run here.)
  fuzzers=$(for seeds in tests/fuzz/corpus/*/; do basename "$seeds"; done)
  asan_build() {
    if [ ! -f build-asan/CMakeCache.txt ]; then cmake --preset asan -DPD_UNITY=ON; else cmake --preset asan; fi
    unity_build build-asan asan pd_tests test_record $fuzzers
  }
  phase "sanitizer build" asan_build
  phase "sanitizer tests" ctest --preset asan -j "$jobs" -E '^(script|frontend|record)\.'
  phase fuzz bash scripts/fuzz.sh "${PD_FUZZ_SECONDS:-30}"
  # ThreadSanitizer over the tests that run more than one thread (on the engine layer alone).
  tsan_run() {
    if [ ! -f build-tsan/CMakeCache.txt ]; then cmake --preset tsan -DPD_UNITY=ON; else cmake --preset tsan; fi
    unity_build build-tsan tsan pd_thread_tests
    TSAN_OPTIONS='halt_on_error=1 second_deadlock_stack=1' ./build-tsan/tests/pd_thread_tests
  }
  phase "thread sanitizer" tsan_run
fi
