#!/usr/bin/env bash
# Fresh machine to playing: installs the Debian packages, builds and starts the game. With a display
# the game opens its window; without one it plays its demo script headless and prints what happens.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec ./build/police-duty "$@"
