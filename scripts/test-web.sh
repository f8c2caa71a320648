#!/usr/bin/env bash
# Builds the game for the browser (scripts/build-web.sh) and plays it in headless
# Chromium (Debian's chromium, driven by playwright-core from tests/web's lock
# file, which downloads no browser): touch, mouse and keys against the headless
# runner's pictures, saves kept and refused, the page hidden, play offline.
#
#   scripts/test-web.sh [BUILD [BUILD_WEB]]      # defaults: build and build-web
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NATIVE="$(realpath -m "${1:-${VANTREL_BUILD_DIR:-$ROOT/build}}")"
WEB="$(realpath -m "${2:-${VANTREL_WEB_BUILD_DIR:-$ROOT/build-web}}")"

"$ROOT/scripts/install-packages.sh" chromium nodejs
# npm comes with some builds of Node and is a package of its own in Debian.
command -v npm > /dev/null || "$ROOT/scripts/install-packages.sh" npm
"$ROOT/scripts/build-web.sh" "$NATIVE" "$WEB"
# The runner and the solver the tests hold the browser against.
cmake --build "$NATIVE" -j"${VANTREL_JOBS:-$(nproc)}" --target vantrel-headless vantrel-solve vantrel-code

cd "$ROOT/tests/web"
npm ci --no-audit --no-fund --loglevel=error
VANTREL_BUILD_DIR="$NATIVE" VANTREL_WEB_SITE="$WEB/site" node --test --test-concurrency=1 \
    play.test.mjs saves.test.mjs offline.test.mjs level-link.test.mjs
