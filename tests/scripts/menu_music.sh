#!/usr/bin/env bash
# The music plays from the start, and the recording of the menu holds it; the
# music switch turns it off as soon as the output has played what it already
# held (three buffers, a third of a second in the runner), and on again as soon.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
{
    into_menu
    echo "frames 180"
    echo "tap 27 12"   # music off
    echo "frames 60"
    echo "tap 27 12"   # music on
    echo "frames 60"
} > "$work/script.txt"
"$runner" --root "$root" --audio-out "$work/menu.wav" "$work/script.txt" > "$work/log" || fail "runner status $?"
grep -q '^music Kwix/001.mod$' "$work/log" || fail "no music started"
[ "$(grep -c '^music Kwix/001.mod$' "$work/log")" = 2 ] || fail "the music was not started again"

# The recording's seconds (22050 stereo 16-bit frames, 88200 bytes, a second;
# one pass of the main loop is a sixtieth): from..to seconds before its end.
second=88200
span() { tail -c $(( $1 * second / 60 )) "$work/menu.wav" | head -c $(( ($1 - $2) * second / 60 )); }
silent() { [ -z "$(span "$1" "$2" | tr -d '\0' | head -c 1)" ]; }
# In passes before the end: the switch off at 120, on at 60.
silent 300 120 && fail "the menu is silent"
# Half a second after the switch the music is gone, the tick of the toggle with
# it (a fade of a second would still be heard).
silent 90 60 || fail "the music plays on after it was switched off"
# Switched on again, it is heard half a second later, fading in from the top.
silent 30 0 && fail "the music did not come back"
echo "the menu has its music, and its switch turns it off and on at once"
