#!/usr/bin/env bash
# Builds one fuzz target with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it for SECONDS from the saved inputs.
#
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#
# TARGET: datafile level image font wav mod settings script code. New inputs the fuzzer
# finds go to build-fuzz/corpus/TARGET, crash, hang and leak inputs to
# build-fuzz/artifacts/TARGET/ (copy the ones worth keeping into
# tests/fuzz/corpus/TARGET/, which the ordinary tests replay).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${VANTREL_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
TARGETS=(datafile level image font wav mod settings script code)

usage() {
    echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
    echo "targets: ${TARGETS[*]}" >&2
    exit 2
}
[ $# -ge 2 ] || usage
TARGET="$1"
SECONDS_TO_RUN="$2"
shift 2
[[ " ${TARGETS[*]} " == *" $TARGET "* ]] || usage
[[ "$SECONDS_TO_RUN" =~ ^[0-9]+$ ]] || usage

PACKAGES=(clang-14 libclang-rt-14-dev)
"$(dirname "${BASH_SOURCE[0]}")/install-packages.sh" "${PACKAGES[@]}"

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
        -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
        -DVANTREL_SANITIZE=ON -DVANTREL_FUZZ=ON -DVANTREL_BENCHMARKS=OFF "${launcher[@]}"
fi
cmake --build "$BUILD_DIR" --target "vantrel-fuzz-$TARGET" -j2

CORPUS="$BUILD_DIR/corpus/$TARGET"
ARTIFACTS="$BUILD_DIR/artifacts/$TARGET"
mkdir -p "$CORPUS" "$ARTIFACTS"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The level and settings targets write a scratch file per run, and the settings
# store flushes it to the disk: keep those in memory when possible.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
# A run over one second is a hang; the first directory receives new inputs.
exec "$BUILD_DIR/tests/fuzz/vantrel-fuzz-$TARGET" -max_total_time="$SECONDS_TO_RUN" -timeout=1 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$ARTIFACTS/" "$@" \
    "$CORPUS" "$ROOT/tests/fuzz/corpus/$TARGET"
