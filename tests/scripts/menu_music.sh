#!/usr/bin/env bash
# The music plays from the start, and the recording of the menu holds it.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
{ into_menu; echo "frames 180"; } > "$work/script.txt"
"$runner" --root "$root" --audio-out "$work/menu.wav" "$work/script.txt" > "$work/log" || fail "runner status $?"
grep -q '^music Kwix/001.mod$' "$work/log" || fail "no music started"
# The last three seconds (22050 stereo 16-bit frames a second) are in the menu: not silent.
[ -n "$(tail -c $(( 3 * 22050 * 4 )) "$work/menu.wav" | tr -d '\0' | head -c 1)" ] || fail "the menu is silent"
echo "the menu has its music"
