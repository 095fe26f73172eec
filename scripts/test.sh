#!/usr/bin/env bash
# Fresh machine to green tests: installs the Debian packages, builds, runs every test (unit tests,
# headless scripts, the desktop screenshot test under Xvfb), then the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for PD_FUZZ_SECONDS (15),
# then the traffic tests under ThreadSanitizer. PD_SKIP_SANITIZERS=1 skips the sanitizer and fuzz
# passes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
ctest --preset default -j "$jobs"
if [ "${PD_SKIP_SANITIZERS:-0}" != "1" ]; then
  cmake --preset asan -DPD_BUILD_FRONTEND=OFF
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs" -E '^(script|frontend|record)\.'
  bash scripts/fuzz.sh "${PD_FUZZ_SECONDS:-15}"
  cmake --preset tsan -DPD_BUILD_FRONTEND=OFF && cmake --build --preset tsan -j "$jobs" --target pd_traffic_tsan_tests && ctest --preset tsan -R '^traffic\.tsan$'
fi
