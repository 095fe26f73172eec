#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan, float-cast-overflow: the asan preset's tree, beside
# the sanitized unit tests) and runs each for SECONDS (default 15) from its seeds in
# tests/fuzz/corpus/, or only TARGET when given.
# New inputs go to build-asan/fuzz/corpus/<target>/, crashes to build-asan/fuzz/findings/<target>/.
# Exits non-zero at the first target that finds a crash.
#   bash scripts/fuzz.sh [SECONDS] [TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"
only="${2:-}"
jobs=$(nproc 2>/dev/null || echo 2)
targets=$(for seeds in tests/fuzz/corpus/*/; do basename "$seeds"; done)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target $targets
for seeds in tests/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  if [ -n "$only" ] && [ "$only" != "$target" ]; then continue; fi
  mkdir -p "build-asan/fuzz/corpus/$target" "build-asan/fuzz/findings/$target"
  echo "== $target: $seconds s"
  log="build-asan/fuzz/findings/$target.log"
  set +e
  "build-asan/tests/fuzz/$target" -max_total_time="$seconds" -seed="${PD_FUZZ_SEED:-1}" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="build-asan/fuzz/findings/$target/" "build-asan/fuzz/corpus/$target" "$seeds" >"$log" 2>&1
  rc=$?
  set -e
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY)|runtime error' "$log" || true
  if [ "$rc" -ne 0 ]; then
    tail -40 "$log" >&2
    echo "fuzz: $target found a crash, saved under build-asan/fuzz/findings/$target/ (log: $log)" >&2
    exit 1
  fi
done
