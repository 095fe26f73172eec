#!/usr/bin/env bash
# Configures and builds the game with the default preset (into build/); any arguments go to the
# configure step (e.g. -DPD_PCH=OFF).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset default "$@"
cmake --build --preset default -j "$jobs"
