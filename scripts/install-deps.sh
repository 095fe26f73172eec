#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the desktop front end need.
# Used by .ci/run and by the README's set-up commands.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
  build-essential cmake pkg-config ninja-build \
  libsqlite3-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libbullet-dev librecast-dev \
  libsdl2-dev libimgui-dev libgl-dev libegl-dev libgl1-mesa-dri libglx-mesa0 \
  nlohmann-json3-dev libglm-dev \
  xvfb xauth fonts-dejavu-core python3 \
  clang libclang-rt-14-dev
