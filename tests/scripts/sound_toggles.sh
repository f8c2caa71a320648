#!/usr/bin/env bash
# The play screen's music and sound toggles show the switches in force: music
# switched off on the menu shows off on the play screen from its first frame, and
# sound switched off during play shows off on the menu. Each toggle is compared,
# pixel for pixel, with the same toggle on the other screen (the same picture at
# the same place). Shots stay in build/screenshots/toggles.
set -euo pipefail
runner="$1"; root="$2"; shotcompare="$3"
source "$(dirname "$0")/common.sh"
shots="$root/screenshots/toggles"
mkdir -p "$shots"
scratch_root
key() { echo "keydown $1"; echo "frames 1"; echo "keyup $1"; echo "frames 1"; }
music_toggle="21 3 33 21"
sound_toggle="5 3 17 21"

{
    into_menu
    key M                            # music off on the menu
    echo "frames 3"
    echo "shot $shots/menu_music_off.png"
    echo "tap 60 290"
    echo "until Mission 5"
    echo "frames 130"
    echo "tap 120 200"
    echo "until Play 400"
    echo "frames 95"
    echo "shot $shots/play_sliding_in.png"
    echo "frames 106"
    echo "shot $shots/play_music_off.png"
    key S                            # sound off during play
    echo "frames 3"
    echo "shot $shots/play_sound_off.png"
    echo "tap 180 290"               # back to the menu
    echo "until Menu 400"
    echo "frames 3"
    echo "shot $shots/menu_sound_off.png"
} > "$work/script.txt"
"$runner" --root "$work/root" "$work/script.txt" > "$work/log" || fail "runner status $?"
[ "$(grep -c '^music ' "$work/log")" -eq 1 ] || fail "the music started again: $(grep '^music ' "$work/log")"

same_pixels "music off on the menu, on while the play screen slides in" \
    "$shots/menu_music_off.png" "$shots/play_sliding_in.png" "$music_toggle"
same_pixels "music off on the menu, on on the play screen" \
    "$shots/menu_music_off.png" "$shots/play_music_off.png" "$music_toggle"
same_pixels "sound off during play, on on the menu" \
    "$shots/play_sound_off.png" "$shots/menu_sound_off.png" "$sound_toggle"
same_pixels "the music off back on the menu" "$shots/play_sound_off.png" "$shots/menu_sound_off.png" "$music_toggle"
# They are toggles that show something: the sound toggle changed when it was switched.
different_pixels "the sound toggle looks the same on and off" \
    "$shots/play_music_off.png" "$shots/play_sound_off.png" "$sound_toggle"
echo "the toggles show the switches in force on both screens"
