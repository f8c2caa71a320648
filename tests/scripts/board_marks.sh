#!/usr/bin/env bash
# What the board marks can be told by their shape. A vehicle to be stolen keeps a
# tag of its own after its blinks at the start are over: on two levels alike but
# for which of two cars is to be stolen, each car looks different from its twin,
# half a minute into play, and a third car, ordinary on both, looks the same. The
# hint's mark draws none of the keyboard cursor's corner brackets where the cursor
# would frame the same cell. Shots stay in build/screenshots/marks.
set -euo pipefail
runner="$1"; root="$2"; shotcompare="$3"
source "$(dirname "$0")/common.sh"
shots="$root/screenshots/marks"
mkdir -p "$shots"
scratch_root
key() { echo "keydown $1"; echo "frames 1"; echo "keyup $1"; echo "frames 1"; }
settings="$work/settings"
printf 'Software\\Orvantis currentlevel 1\nSoftware\\Orvantis lastlevel 1\n' > "$settings"
play_level() {  # level text file, script, log
    cp "$1" "$work/root/Kwix_Level/L0001.LVL"
    "$runner" --root "$work/root" --settings "$settings" "$2" > "$3" || fail "runner status $?"
}

# ---- The vehicles to steal, half a minute in (their 20 blinks take about 28 s).
declare -A streets=()
level_text streets 200 "500 8 4 1 1" "500 4 4 1 0" "500 11 4 1 0" > "$work/first_stolen"
level_text streets 200 "500 8 4 1 0" "500 4 4 1 1" "500 11 4 1 0" > "$work/second_stolen"
for which in first second; do
    { into_menu; into_play; echo "frames 20"; echo "shot $shots/${which}_start.png"
      echo "frames 1800"; echo "shot $shots/${which}_later.png"; } > "$work/script.txt"
    play_level "$work/${which}_stolen" "$work/script.txt" "$work/log"
    grep -q 'state Play -> ' "$work/log" && fail "the level ended before the shot"
done
first_car="80 182 119 201"; second_car="80 102 119 121"; third_car="80 242 119 261"
for when in start later; do
    different_pixels "$when: the car to be stolen looks like its ordinary twin" \
        "$shots/first_$when.png" "$shots/second_$when.png" "$first_car"
    different_pixels "$when: the other car to be stolen looks like its ordinary twin" \
        "$shots/first_$when.png" "$shots/second_$when.png" "$second_car"
    same_pixels "$when: an ordinary car differs between the levels" \
        "$shots/first_$when.png" "$shots/second_$when.png" "$third_car"
done

# ---- The hint's mark and the cursor on the car's front cell (row 8, column 5).
road_level 60 4 > "$work/road"
{ into_menu; into_play; key Down; key Down; key Down; echo "frames 3"; echo "shot $shots/cursor.png"; } \
    > "$work/script.txt"
play_level "$work/road" "$work/script.txt" "$work/log"
for frames in 3 20; do
    { into_menu; into_play; key H; echo "frames $frames"; echo "shot $shots/hint_$frames.png"; } > "$work/script.txt"
    play_level "$work/road" "$work/script.txt" "$work/log"
    grep -q '^hint tap 110 192$' "$work/log" || fail "the hint is not the car's front: $(grep '^hint' "$work/log")"
    # The cursor's brackets: eight pixels along each edge from each corner.
    for corner in "100 182 107 182" "112 182 119 182" "100 201 107 201" "112 201 119 201" \
                  "100 182 100 189" "119 182 119 189" "100 194 100 201" "119 194 119 201"; do
        different_pixels "the hint draws the cursor's bracket at $corner" \
            "$shots/cursor.png" "$shots/hint_$frames.png" "$corner"
    done
done
echo "the vehicles to steal keep their tag, and the hint's mark is no cursor"
