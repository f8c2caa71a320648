#!/usr/bin/env bash
# The last marked vehicle leaves in the very frame the clock runs out: the player
# is busted, and a lost level unlocks and selects nothing. One frame earlier the
# same tap wins, which shows that the two fall in the same frame.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
scratch_root

# The maker's first level replaced by one of 35 seconds: a sedan marked to be
# stolen in row 8, facing the exit at the end of the row's road.
road_level 35 8 > "$work/root/Kwix_Level/L0001.LVL"

# Plays level 1, tapping the sedan's front after the given number of frames of
# play. The taps come after its blinking has ended: a vehicle fades out from the
# blink's strength, so only then does a frame's delay move its exit by one frame.
play_after() {
    printf 'Software\\Orvantis currentlevel 1\nSoftware\\Orvantis lastlevel 1\n' > "$work/settings"
    {
        into_menu
        into_play
        echo "frames $1"
        echo "tap 190 192"
        echo "frames 300"
    } > "$work/script.txt"
    "$runner" --root "$work/root" --settings "$work/settings" "$work/script.txt" > "$work/log" ||
        fail "runner status $?"
}

# Tapped 2034 frames into play, the sedan is gone one frame before the clock runs
# out; tapped a frame later, in the very frame it runs out.
play_after 2034
grep -q 'state Play -> Victory$' "$work/log" || fail "one frame earlier the level should be won"
grep -Eiq 'currentlevel[^0-9]+2$' "$work/settings" || fail "the won level did not select level 2: $(cat "$work/settings")"

play_after 2035
grep -q 'state Play -> Busted$' "$work/log" || fail "the level should be lost when time runs out"
grep -q 'cue .*Cop.wav' "$work/log" || fail "no siren"
grep -Eiq 'currentlevel[^0-9]+1$' "$work/settings" || fail "busted, yet level 2 selected: $(cat "$work/settings")"
grep -Eiq 'lastlevel[^0-9]+1$' "$work/settings" || fail "busted, yet level 2 unlocked: $(cat "$work/settings")"
echo "busted in the last frame, nothing unlocked"
