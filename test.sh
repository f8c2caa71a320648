#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and runs the whole test suite.
# Works without a display or a sound device.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy
"$ROOT/scripts/setup.sh"
cd "${VANTREL_BUILD_DIR:-$ROOT/build}"
ctest --output-on-failure -j"$(nproc)"
