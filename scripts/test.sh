#!/usr/bin/env bash
# Fresh machine to green tests: installs the Debian packages, builds, runs every test
# (unit tests, headless scripts, the desktop screenshot test under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
ctest --preset default -j "$jobs"
