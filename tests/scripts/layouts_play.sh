#!/usr/bin/env bash
# The same play, in the portrait and in the rotated landscape frame memory, gives
# the same screenshots and the same log.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
{
    into_menu
    echo "frames 30"
    echo "shot $work/LAYOUT_menu.png"
    into_play
    echo "tap 70 172"
    echo "frames 40"
    echo "shot $work/LAYOUT_play.png"
    echo "tap 60 307"
    echo "until Pause 100"
    echo "frames 200"
    echo "shot $work/LAYOUT_pause.png"
} > "$work/script.txt"
for layout in portrait landscape; do
    sed "s/LAYOUT/$layout/" "$work/script.txt" > "$work/$layout.txt"
    "$runner" --root "$root" --layout "$layout" "$work/$layout.txt" > "$work/$layout.log" || fail "$layout: status $?"
done
cmp "$work/portrait.log" "$work/landscape.log" || fail "the logs differ"
for shot in menu play pause; do
    cmp "$work/portrait_$shot.png" "$work/landscape_$shot.png" || fail "$shot differs between the layouts"
done
echo "both layouts draw the same game"
