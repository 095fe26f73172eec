#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan, float-cast-overflow: the asan preset's tree, beside
# the sanitized unit tests) and runs each for SECONDS (default 15) from its seeds in
# tests/fuzz/corpus/, or only TARGET when given, as many at a time as there are cores.
# New inputs go to build-asan/fuzz/corpus/<target>/, crashes to build-asan/fuzz/findings/<target>/.
# Exits non-zero when a target found a crash (each one that did is named).
#   bash scripts/fuzz.sh [SECONDS] [TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"
only="${2:-}"
jobs=$(nproc 2>/dev/null || echo 2)
targets=$(for seeds in tests/fuzz/corpus/*/; do basename "$seeds"; done)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target $targets
# The targets run side by side, as many at a time as there are cores; each one's exit code goes
# to a file beside its log, and they are reported in order once all have finished.
run_one() {  # TARGET SEEDS
  local target=$1 seeds=$2 log="build-asan/fuzz/findings/$1.log" rc=0
  "build-asan/tests/fuzz/$target" -max_total_time="$seconds" -seed="${PD_FUZZ_SEED:-1}" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="build-asan/fuzz/findings/$target/" "build-asan/fuzz/corpus/$target" "$seeds" >"$log" 2>&1 || rc=$?
  echo "$rc" >"$log.rc"
}
ran=()
for seeds in tests/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  if [ -n "$only" ] && [ "$only" != "$target" ]; then continue; fi
  mkdir -p "build-asan/fuzz/corpus/$target" "build-asan/fuzz/findings/$target"
  rm -f "build-asan/fuzz/findings/$target.log.rc"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$target" "$seeds" &
  ran+=("$target")
done
wait
failed=0
for target in "${ran[@]}"; do
  log="build-asan/fuzz/findings/$target.log"
  rc=$(cat "$log.rc" 2>/dev/null || echo 1)
  echo "== $target: $seconds s"
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY)|runtime error' "$log" || true
  if [ "$rc" -ne 0 ]; then
    tail -40 "$log" >&2
    echo "fuzz: $target found a crash, saved under build-asan/fuzz/findings/$target/ (log: $log)" >&2
    failed=1
  fi
done
exit "$failed"
