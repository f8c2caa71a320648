#!/usr/bin/env bash
# The player's best on a maker's level: a slow first win of level 1 is stored
# (time and taps) and shown in the menu under the level number; a faster second
# win replaces the time and keeps the taps; a level never won shows nothing, as
# the menu always looked. The menu shots stay in build/screenshots/best.
set -euo pipefail
runner="$1"; root="$2"; solver="$3"; shotcompare="$4"
source "$(dirname "$0")/common.sh"
shots="$root/screenshots/best"
mkdir -p "$shots"
settings="$work/settings"
mapfile -t taps < <("$solver" --root "$root" "$root/Kwix_Level/L0001.LVL" | grep -E '^(tap|frames) ')
best_rect="4 168 235 178"

# From the won level back in the menu, which has selected the next level, and one
# step back to the level won.
back_to_level_1() {
    echo "until Victory 800"
    echo "frames 300"
    echo "tap 120 160"
    echo "until Menu 400"
    echo "frames 5"
    echo "shot $1"
    echo "tap 84 151"   # previous level
    echo "frames 5"
}

{
    into_menu
    echo "shot $work/menu_fresh.png"
    into_play
    echo "frames 600"   # ten seconds of thought
    printf '%s\n' "${taps[@]}"
    back_to_level_1 "$work/menu_level2.png"
    echo "shot $shots/menu_first_win.png"
    echo "quit"
    echo "frames 2"
} > "$work/first.txt"
"$runner" --root "$root" --settings "$settings" "$work/first.txt" > "$work/log" || fail "runner status $?"
value() { sed -n "s/^Software.Orvantis $1 \([0-9]*\)\$/\1/p" "$settings"; }
first_time=$(value besttime1)
[ -n "$first_time" ] && [ "$(value besttaps1)" = 2 ] || fail "first win not stored: $(cat "$settings")"
[ -z "$(value besttime2)" ] || fail "a result for a level not played"
# Ten seconds of waiting and the taps' driving: between 13 and 20 seconds.
[ "$first_time" -ge 13000 ] && [ "$first_time" -le 20000 ] || fail "first time $first_time ms"
# Nothing is shown for a level never won: the menu as it always was.
"$shotcompare" "$work/menu_fresh.png" "$work/menu_level2.png" $best_rect || fail "level 2 shows a result"
"$shotcompare" "$work/menu_fresh.png" "$shots/menu_first_win.png" $best_rect && fail "level 1 shows no result"

{
    into_menu
    echo "tap 84 151"   # back from level 2 to level 1
    echo "frames 5"
    into_play
    printf '%s\n' "${taps[@]}"
    back_to_level_1 "$work/menu_level2_again.png"
    echo "shot $shots/menu_second_win.png"
    echo "quit"
    echo "frames 2"
} > "$work/second.txt"
"$runner" --root "$root" --settings "$settings" "$work/second.txt" > "$work/log" || fail "runner status $?"
second_time=$(value besttime1)
[ "$second_time" -lt $((first_time - 9000)) ] || fail "faster win not kept: $second_time ms after $first_time ms"
[ "$(value besttaps1)" = 2 ] || fail "fewest taps changed: $(cat "$settings")"
"$shotcompare" "$shots/menu_first_win.png" "$shots/menu_second_win.png" $best_rect && fail "the menu shows the old time"
# Elsewhere the menu is as it was.
"$shotcompare" "$shots/menu_first_win.png" "$shots/menu_second_win.png" 0 44 239 167 || fail "the menu changed"
echo "best results stored and shown: $first_time ms, then $second_time ms, 2 taps"
