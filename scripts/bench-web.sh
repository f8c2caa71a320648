#!/usr/bin/env bash
# Measures the game in the browser (tests/web/bench.mjs): download sizes, load to
# the first frame, time per frame in play, the menu and the pause screen, steps a
# second, and the delay from a tap to its sound. Builds the site first.
#
#   scripts/bench-web.sh [RUNS]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NATIVE="$(realpath -m "${VANTREL_BUILD_DIR:-$ROOT/build}")"
WEB="$(realpath -m "${VANTREL_WEB_BUILD_DIR:-$ROOT/build-web}")"
"$ROOT/scripts/build-web.sh" "$NATIVE" "$WEB" > /dev/null
cmake --build "$NATIVE" -j"${VANTREL_JOBS:-$(nproc)}" --target vantrel-solve > /dev/null
cd "$ROOT/tests/web"
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --loglevel=error
VANTREL_BUILD_DIR="$NATIVE" VANTREL_WEB_SITE="$WEB/site" node bench.mjs "${1:-5}"
