#!/usr/bin/env bash
# Losing the window's focus. During play the game goes to the pause screen as its
# pause button would, with the clock stopped where it was, and waits there; after
# the focus is back and the player resumes, the taxi that was driving when the
# focus went drives on and leaves its column exactly as the street was. Other
# screens simply wait: the menu's flames stand still until the focus is back.
# The shots stay in ROOT/screenshots/focus.
set -euo pipefail
runner="$1"; root="$2"; compare="$3"
source "$(dirname "$0")/common.sh"
shots="$root/screenshots/focus"
rm -rf "$shots"
mkdir -p "$shots"

{
    into_menu
    into_play_with_street "$shots/street.png"
    echo "tap 70 172"                # the taxi drives off towards the exit
    echo "frames 30"
    echo "clock"
    echo "shot $shots/driving.png"
    echo "focus out"
    echo "until Pause 100"
    echo "frames 400"
    echo "shot $shots/away_1.png"
    echo "frames 300"
    echo "shot $shots/away_2.png"
    echo "focus in"
    echo "frames 5"
    echo "tap 120 300"               # Resume
    echo "until Play 100"
    echo "frames 201"
    echo "clock"
    echo "shot $shots/resumed.png"
    echo "frames 300"
    echo "shot $shots/taxi_gone.png"
    echo "tap 180 290"               # Menu
    echo "until Menu 400"
    echo "frames 30"
    echo "focus out"
    echo "frames 1"
    echo "shot $shots/menu_away_1.png"
    echo "frames 300"
    echo "shot $shots/menu_away_2.png"
    echo "focus in"
    echo "frames 30"
    echo "shot $shots/menu_back.png"
} > "$work/script.txt"
"$runner" --root "$root" "$work/script.txt" > "$work/log" || fail "runner status $?"

# The way to the pause screen is the game's own, not a tap on its button.
grep -q "state Play -> Pause" "$work/log" || fail "losing the focus did not pause the play"
mapfile -t clocks < <(grep '^clock ' "$work/log")
[ ${#clocks[@]} -eq 2 ] || fail "expected 2 clock lines"
before=$(tenths "${clocks[0]}"); resumed=$(tenths "${clocks[1]}")
# Away for some twenty seconds: the clock may only have moved by the frame of the
# focus message and the first frame after the resume.
diff=$(( before - resumed ))
[ $diff -ge 0 ] && [ $diff -le 2 ] || fail "the clock ran on while away: ${clocks[0]} -> ${clocks[1]}"
"$compare" "$shots/away_1.png" "$shots/away_2.png" > "$work/result" \
    || fail "the pause screen moved while away: $(cat "$work/result")"
# The taxi's column: nothing of it is left drawn where it was.
"$compare" "$shots/street.png" "$shots/taxi_gone.png" 60 22 79 281 > "$work/result" \
    || fail "the taxi's column is not the street again: $(cat "$work/result")"
"$compare" "$shots/menu_away_1.png" "$shots/menu_away_2.png" > "$work/result" \
    || fail "the menu moved while away: $(cat "$work/result")"
if "$compare" "$shots/menu_away_2.png" "$shots/menu_back.png" > /dev/null; then
    fail "the menu did not go on once the focus was back"
fi
echo "without the focus the play pauses and every screen waits"
