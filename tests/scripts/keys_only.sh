#!/usr/bin/env bash
# The game played with the keyboard alone, as a player without a mouse: Enter
# through the splash, the menu and the mission; the first maker level won by
# moving the board cursor with the arrow keys onto the solver's cells and
# tapping them with Enter, after a pause by P left with Escape and one by Escape
# left with Enter; the victory screen; the level arrows, Help and back, the
# credits and back, all by keys. Shots of the board cursor stay in
# build/screenshots/keys.
set -euo pipefail
runner="$1"; root="$2"; solver="$3"; shotcompare="$4"
source "$(dirname "$0")/common.sh"
shots="$root/screenshots/keys"
mkdir -p "$shots"
settings="$work/settings"

key() { echo "keydown $1"; echo "frames 1"; echo "keyup $1"; echo "frames 1"; }

# The solver's taps as cursor moves and Enter; the cursor starts in row 6,
# column 5, and the first key only shows it.
cursor_taps() {
    local row=6 column=5 x y r c
    key Enter
    while read -r verb a b; do
        if [ "$verb" = frames ]; then echo "frames $a"; continue; fi
        x="$a"; y="$b"
        r=$(( (y - 22) / 20 )); c=$(( x / 20 ))
        while [ $row -lt $r ]; do key Down; row=$((row + 1)); done
        while [ $row -gt $r ]; do key Up; row=$((row - 1)); done
        while [ $column -lt $c ]; do key Right; column=$((column + 1)); done
        while [ $column -gt $c ]; do key Left; column=$((column - 1)); done
        key Enter
    done < <("$solver" --root "$root" "$root/Kwix_Level/L0001.LVL" | grep -E '^(tap|frames) ')
}

{
    echo "frames 40"
    key Enter                       # out of the splash
    echo "until Menu 400"
    echo "frames 5"
    key Enter                       # Play
    echo "until Mission 5"
    echo "frames 130"
    key Enter                       # the whole mission text, then on
    echo "until Play 400"
    echo "frames 201"
    echo "shot $shots/play_no_cursor.png"
    key P
    echo "until Pause 40"
    echo "frames 130"
    key Escape                      # back from the pause
    echo "until Play 100"
    echo "frames 201"
    key Escape                      # pauses as well
    echo "until Pause 40"
    echo "frames 130"
    key Enter                       # Resume
    echo "until Play 100"
    echo "frames 201"
    key Right
    echo "shot $shots/play_cursor_shown.png"
    key Right
    key Down
    echo "shot $shots/play_cursor_moved.png"
    key Left
    key Up
    cursor_taps
    echo "until Victory 600"
    echo "frames 300"
    echo "shot $shots/victory.png"
    key Enter
    echo "until MenuEnter 400"
    echo "until Menu 400"
    echo "frames 5"
    key Left                        # level 2 back to 1
    echo "frames 3"
    echo "shot $shots/menu_level1.png"
    key H
    echo "until Help 5"
    echo "frames 200"
    echo "shot $shots/help.png"
    key Escape
    echo "until MenuEnter 400"
    echo "until Menu 400"
    echo "frames 5"
    key C
    echo "until Credits 5"
    echo "frames 130"
    key Escape
    echo "until MenuEnter 40"
    echo "until Menu 400"
    key Right
    echo "frames 3"
} > "$work/script.txt"
"$runner" --root "$root" --settings "$settings" "$work/script.txt" > "$work/log" || fail "runner status $?"

for step in "Splash -> MenuEnter" "Menu -> Mission" "Mission -> Play" "Play -> Pause" "Pause -> Play" \
            "Play -> Victory" "Victory -> MenuEnter" "Menu -> Help" "Help -> MenuEnter" "Menu -> Credits" \
            "Credits -> MenuEnter"; do
    grep -q "state $step\$" "$work/log" || fail "no $step by keys"
done
[ "$(grep -c 'state Play -> Pause$' "$work/log")" -eq 2 ] || fail "P and Escape did not both pause"
[ "$(grep -c 'state Pause -> Play$' "$work/log")" -eq 2 ] || fail "Escape and Enter did not both resume"
grep -q 'cue .*Notify.wav' "$work/log" || fail "no victory sound"
# Level 2 unlocked, stepped back to 1 and forward to 2 again by the arrow keys.
grep -Eiq 'lastlevel[^0-9]+2$' "$settings" || fail "level 2 not unlocked: $(cat "$settings")"
grep -Eiq 'currentlevel[^0-9]+2$' "$settings" || fail "Right did not step to level 2: $(cat "$settings")"
# The cursor shows only once a key has been used for it.
"$shotcompare" "$shots/play_no_cursor.png" "$shots/play_cursor_shown.png" 0 22 239 281 \
    && fail "no cursor on the board after an arrow key"
echo "splash to victory, pause, help and credits with keys alone"
