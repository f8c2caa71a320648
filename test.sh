#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and runs the whole test suite: the
# include check, then the suite on the ordinary build (warnings are errors), then the
# game built for the browser and played in headless Chromium (scripts/test-web.sh),
# then the suite again on a build with AddressSanitizer and UndefinedBehaviorSanitizer.
# Works without a display or a sound device. VANTREL_SANITIZERS=0 leaves out the
# sanitizer run, VANTREL_WEB=0 the browser's.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy

"$ROOT/scripts/check-includes.sh" "$ROOT"

"$ROOT/scripts/setup.sh" -DVANTREL_WERROR=ON
(cd "${VANTREL_BUILD_DIR:-$ROOT/build}" && ctest --output-on-failure -j"$(nproc)")

if [ "${VANTREL_WEB:-1}" != 0 ]; then
    "$ROOT/scripts/test-web.sh" "${VANTREL_BUILD_DIR:-$ROOT/build}"
fi

if [ "${VANTREL_SANITIZERS:-1}" != 0 ]; then
    sanitizer_build="${VANTREL_SANITIZER_BUILD_DIR:-$ROOT/build-asan}"
    VANTREL_BUILD_DIR="$sanitizer_build" "$ROOT/scripts/setup.sh" \
        -DVANTREL_SANITIZE=ON -DVANTREL_WERROR=ON -DVANTREL_BENCHMARKS=OFF
    (cd "$sanitizer_build" && ctest --output-on-failure -j"$(nproc)")
fi
