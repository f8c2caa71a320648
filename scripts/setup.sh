#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), configures and
# builds everything, including the generated game data. Used by play.sh and test.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${VANTREL_BUILD_DIR:-$ROOT/build}"
BUILD_TYPE="${VANTREL_BUILD_TYPE:-RelWithDebInfo}"
EXTRA_CMAKE_ARGS=("$@")

PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libstb-dev libcairo2-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
          appstream desktop-file-utils file)

"$ROOT/scripts/install-packages.sh" "${PACKAGES[@]}"

cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${EXTRA_CMAKE_ARGS[@]}"
cmake --build "$BUILD_DIR" -j"$(nproc)"
