#!/usr/bin/env bash
# Plays the whole maker's collection as a player would, one level after the other
# from the menu, each with the solver's shortest win and the vehicles' driving
# time: the mission, the level won, the victory screen and back to the menu with
# the next level unlocked, and after the last level the all-levels-done screen.
# The clock, read when a level starts and when it is won, must have at least a
# quarter of the level's time left: a player who sees the shortest win has time
# to spare, and nobody can be asked for more than the time given.
set -euo pipefail
runner="$1"; root="$2"; solver="$3"
source "$(dirname "$0")/common.sh"
settings="$work/settings"

mapfile -t levels < <(find "$root/Kwix_Level" -maxdepth 1 -iname 'L*.LVL' | sort)
count=${#levels[@]}
[ "$count" -ge 60 ] || fail "expected the 60 maker's levels in $root/Kwix_Level, found $count"

{
    into_menu
    for ((n = 1; n <= count; n++)); do
        into_play
        echo "clock"
        "$solver" --root "$root" "${levels[n - 1]}" | grep -E '^(tap|frames) ' ||
            echo "# no solution for level $n"
        if [ "$n" -lt "$count" ]; then
            echo "until Victory 600"
            echo "clock"
            echo "frames 300"
            echo "tap 120 200"
            echo "until MenuEnter 400"
            echo "until Menu 400"
            echo "frames 2"
        else
            echo "until Done 600"
            echo "clock"
            echo "frames 300"
            echo "shot $work/done.png"
        fi
    done
} > "$work/script.txt"
grep -q '^# no solution' "$work/script.txt" && fail "the solver cannot win $(grep -c '^# no solution' "$work/script.txt") levels"

"$runner" --root "$root" --settings "$settings" "$work/script.txt" > "$work/log" || fail "runner status $?"

[ "$(grep -c 'state Play -> Victory$' "$work/log")" -eq $((count - 1)) ] || fail "not every level but the last was won"
grep -q 'state Play -> Done$' "$work/log" || fail "the last level did not lead to the all-levels-done screen"
grep -q 'state Play -> Busted' "$work/log" && fail "busted in a level"
grep -Eiq "lastlevel[^0-9]+$count\$" "$settings" || fail "level $count not unlocked: $(cat "$settings")"

mapfile -t clocks < <(grep '^clock ' "$work/log")
[ ${#clocks[@]} -eq $((2 * count)) ] || fail "expected two clock lines per level, got ${#clocks[@]}"
least=1000
for ((n = 1; n <= count; n++)); do
    start=$(tenths "${clocks[2 * n - 2]}"); left=$(tenths "${clocks[2 * n - 1]}")
    # The clock has run for a frame or two when play starts: the limit is the
    # next whole second.
    limit=$(( (start + 9) / 10 * 10 ))
    percent=$(( 100 * left / limit ))
    printf 'level %2d: %5s s given, %5s s left (%d %%)\n' "$n" "$((limit / 10))" \
        "$((left / 10)).$((left % 10))" "$percent"
    [ "$left" -gt 0 ] || fail "level $n was won with no time left"
    [ $((4 * left)) -ge "$limit" ] || fail "level $n was won with less than a quarter of its time left"
    [ "$percent" -lt "$least" ] && least=$percent
done
test -s "$work/done.png" || fail "no screenshot of the done screen"
if [ -n "${VANTREL_KEEP_SHOTS:-}" ]; then mkdir -p "$VANTREL_KEEP_SHOTS"; cp "$work"/done.png "$VANTREL_KEEP_SHOTS/"; fi
echo "all $count levels won in turn, at least $least % of the time left"
