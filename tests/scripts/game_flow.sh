#!/usr/bin/env bash
# Plays the game through the headless runner as a player would: the splash, the
# menu, the first maker level won with the solver's taps, the victory screen and
# level 2 unlocked in the menu and in the settings file.
set -euo pipefail
runner="$1"; root="$2"; solver="$3"
source "$(dirname "$0")/common.sh"
settings="$work/settings"

{
    echo "frames 40"
    echo "shot $work/splash.png"
    echo "tap 120 160"
    echo "until Menu 400"
    echo "frames 5"
    echo "shot $work/menu.png"
    echo "tap 60 290"               # Play
    echo "until Mission 5"
    echo "frames 200"
    echo "shot $work/mission.png"
    echo "tap 120 200"              # completes the text if it still types, else closes it
    echo "until Play 400"
    echo "frames 205"               # the board fades in; play starts at frame 200
    echo "shot $work/play.png"
    "$solver" --root "$root" "$root/Kwix_Level/L0001.LVL" | grep -E '^(tap|frames) '
    echo "until Victory 600"
    echo "frames 300"
    echo "shot $work/victory.png"
    echo "tap 120 200"
    echo "until MenuEnter 400"
    echo "until Menu 400"
    echo "frames 5"
    echo "shot $work/menu_after.png"
} > "$work/script.txt"
# Back in the menu, the arrows reach level 2 but not 3.
cat > "$work/arrows.txt" <<SCRIPT
until Menu 400
tap 84 151
frames 3
SCRIPT
cat > "$work/arrows_up.txt" <<SCRIPT
until Menu 400
tap 158 151
frames 3
tap 158 151
frames 3
SCRIPT

"$runner" --root "$root" --settings "$settings" "$work/script.txt" > "$work/log" || fail "runner status $?"

grep -q "state Splash -> MenuEnter" "$work/log" || fail "no tap out of the splash"
grep -q "state Menu -> Mission" "$work/log" || fail "play button did not lead to the mission"
grep -q "state Mission -> Play" "$work/log" || fail "the mission did not lead to play"
grep -q "state Play -> Victory" "$work/log" || fail "level 1 was not won"
grep -q "state Victory -> MenuEnter" "$work/log" || fail "the victory screen did not lead back to the menu"
grep -q 'cue .*Notify.wav' "$work/log" || fail "no victory sound"
grep -Eiq 'currentlevel[^0-9]+2$' "$settings" || fail "current level not 2: $(cat "$settings")"
grep -Eiq 'lastlevel[^0-9]+2$' "$settings" || fail "level 2 not unlocked: $(cat "$settings")"
printf 'tap 120 160\n' | cat - "$work/arrows.txt" > "$work/down.txt"
"$runner" --root "$root" --settings "$settings" "$work/down.txt" > "$work/log" || fail "runner status $?"
grep -Eiq 'currentlevel[^0-9]+1$' "$settings" || fail "previous arrow did not select level 1: $(cat "$settings")"
printf 'tap 120 160\n' | cat - "$work/arrows_up.txt" > "$work/up.txt"
"$runner" --root "$root" --settings "$settings" "$work/up.txt" > "$work/log" || fail "runner status $?"
grep -Eiq 'currentlevel[^0-9]+2$' "$settings" || fail "next arrow went past the unlocked level: $(cat "$settings")"

for shot in splash menu mission play victory menu_after; do
    test -s "$work/$shot.png" || fail "no screenshot $shot"
done
if [ -n "${VANTREL_KEEP_SHOTS:-}" ]; then mkdir -p "$VANTREL_KEEP_SHOTS"; cp "$work"/*.png "$VANTREL_KEEP_SHOTS/"; fi
echo "level 1 won, level 2 unlocked"
