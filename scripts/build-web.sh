#!/usr/bin/env bash
# Builds the game for the browser into a folder that any static web server can
# serve (BUILD_WEB/site: the page, vantrel.js, vantrel.wasm, vantrel.data, the
# service worker, the manifest and the icons). The game's data is drawn by the
# native build (BUILD, built here when it is missing) and packed as it is.
#
#   scripts/build-web.sh [BUILD [BUILD_WEB]]      # defaults: build and build-web
#
# Installs Debian's emscripten and libstb-dev when they are missing.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NATIVE="$(realpath -m "${1:-${VANTREL_BUILD_DIR:-$ROOT/build}}")"
WEB="$(realpath -m "${2:-${VANTREL_WEB_BUILD_DIR:-$ROOT/build-web}}")"
JOBS="${VANTREL_JOBS:-$(nproc)}"

"$ROOT/scripts/install-packages.sh" emscripten libstb-dev nodejs

if [ ! -f "$NATIVE/CMakeCache.txt" ]; then
    "$ROOT/scripts/install-packages.sh" build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libstb-dev libcairo2-dev \
        libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
    cmake -S "$ROOT" -B "$NATIVE" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$NATIVE" -j"$JOBS" --target vantrel-data vantrel-levels vantrel-sounds

# Debian's emscripten runs its optimiser on the system's Node, which finds its
# modules (acorn) there.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# emcc is a Python program started for every file: the system's Python, not a
# wrapper that looks for another one each time.
if [ -z "${EMSDK_PYTHON:-}" ] && [ -x /usr/bin/python3 ]; then export EMSDK_PYTHON=/usr/bin/python3; fi
mkdir -p "$WEB"
emcmake cmake -S "$ROOT" -B "$WEB" -DCMAKE_BUILD_TYPE=Release -DVANTREL_WEB_DATA="$NATIVE" > "$WEB/configure.log" \
    || { cat "$WEB/configure.log"; exit 1; }
cmake --build "$WEB" -j"$JOBS"
echo "build-web: the site is in $WEB/site"
