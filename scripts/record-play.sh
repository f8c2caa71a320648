#!/usr/bin/env bash
# Records what the game does end to end, to show that a change of structure left
# its behaviour alone: the logs, screenshots and files of every end-to-end script,
# the build's screenshots and a fixed monkey run, with the scratch and build paths
# written out of them. Record before and after, then compare with diff -r:
#
#   scripts/record-play.sh build /tmp/before
#   ... change, rebuild ...
#   scripts/record-play.sh build /tmp/after
#   diff -r --no-dereference /tmp/before /tmp/after
set -euo pipefail
BUILD="$(cd "${1:?record-play.sh BUILD_DIR OUT_DIR [MONKEY_FRAMES]}" && pwd)"
OUT="${2:?record-play.sh BUILD_DIR OUT_DIR [MONKEY_FRAMES]}"
FRAMES="${3:-100000}"
rm -rf "$OUT"; mkdir -p "$OUT/scripts"
OUT="$(cd "$OUT" && pwd)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The ctest summary stays outside the record: its order and times vary.
VANTREL_E2E_KEEP="$OUT/scripts" ctest --test-dir "$BUILD" -R '^(game_|headless_)' -j2 > "$OUT.ctest.txt" || true
grep -E 'tests passed|Failed|\*\*\*' "$OUT.ctest.txt" || true
# Resident memory and process ids vary from run to run; the play may not.
grep -rlI '^memory ' "$OUT/scripts" | xargs -r sed -i '/^memory /d'
find "$OUT/scripts" -name '*.tmp[0-9]*' | while read -r f; do
    mv "$f" "$(dirname "$f")/$(basename "$f" | sed -E 's/\.tmp[0-9]+/.tmpPID/')"
done
cp -r "$BUILD/screenshots" "$OUT/screenshots" 2>/dev/null || true

monkey_root="$(mktemp -d)"; trap 'rm -rf "$monkey_root"' EXIT
cp -r "$BUILD/Kwix" "$BUILD/Kwix_Level" "$monkey_root/"
mkdir -p "$monkey_root/Kwix_UserLevel"
"$BUILD/vantrel-headless" --root "$monkey_root" --monkey 20261213 "$FRAMES" 2>&1 |
    grep -v '^memory' | sed "s|$monkey_root|@ROOT@|g" > "$OUT/monkey.txt" || true
echo "recorded in $OUT"
