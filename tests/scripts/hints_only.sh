#!/usr/bin/env bash
# A maker level of 20 taps or more won by a player who only follows hints: H,
# wait for the hint's line, tap where it says, again and again until the level
# is won. The runner cannot answer a hint within one script, so each round plays
# the game again from the start with the taps found so far and asks for one more
# hint (the headless game runs the same way every time). Each hint costs time,
# and the level must still be won in time. Shots of the ring, small and grown, stay
# in build/screenshots/hint.
set -euo pipefail
runner="$1"; root="$2"; solver="$3"
source "$(dirname "$0")/common.sh"
shots="$root/screenshots/hint"
mkdir -p "$shots"
settings="$work/settings"

# The first maker level whose shortest win takes 20 taps or more.
level="" taps=0
for file in $(find "$root/Kwix_Level" -maxdepth 1 -iname 'L*.LVL' | sort); do
    taps=$("$solver" --root "$root" "$file" | sed -n 's/^.*: \([0-9]*\) taps$/\1/p')
    if [ -n "$taps" ] && [ "$taps" -ge 20 ]; then
        level=$(basename "$file"); level=${level#L}; level=$((10#${level%.*})); break
    fi
done
[ -n "$level" ] || fail "no maker level of 20 taps or more"

key() { echo "keydown $1"; echo "frames 1"; echo "keyup $1"; echo "frames 1"; }

# The hint is given once the vehicles stand; a clock line after every frame
# counts the frames until its line.
ask_hint() {
    key H
    for ((f = 0; f < 400; f++)); do echo "frames 1"; echo "clock"; done
}

played=()   # per hint taken: the frames waited for it and the point tapped
run_round() {
    printf 'Software\\Orvantis currentlevel %d\nSoftware\\Orvantis lastlevel %d\n' "$level" "$level" > "$settings"
    {
        into_menu
        into_play
        for step in "${played[@]}"; do
            read -r wait x y <<< "$step"
            key H
            echo "frames $wait"
            echo "tap $x $y"
        done
        ask_hint
    } > "$work/script.txt"
    "$runner" --root "$root" --settings "$settings" "$work/script.txt" > "$work/log" || fail "runner status $?"
}

for ((round = 0; round < 3 * taps; round++)); do
    run_round
    # Lines after the last round's H: clock lines until the hint, or the end.
    hint=$(grep -E '^hint ' "$work/log" | sed -n "$((round + 1))p")
    if grep -q 'state Play -> Victory' "$work/log"; then break; fi
    [ -n "$hint" ] || fail "round $round: no hint line after H"
    [ "$hint" != "hint none" ] || fail "round $round: the hint says the level cannot be won"
    read -r _ _ x y <<< "$hint"
    # Frames from the key's release to the hint: clock lines before the hint line,
    # counted from the round's first clock line.
    wait=$(awk -v n="$((round + 1))" '/^hint /{h++; if (h == n) {print c + 1; exit}} /^clock / && h == n - 1 {c++}' "$work/log")
    played+=("$wait $x $y")
    if [ "$round" -eq 0 ] || [ "$round" -eq 2 ]; then
        # The hint on the board, its ring small and then grown, and gone after its time.
        {
            into_menu
            into_play
            for step in "${played[@]:0:round}"; do
                read -r w px py <<< "$step"
                key H
                echo "frames $w"
                echo "tap $px $py"
            done
            key H
            echo "frames $((wait + 2))"
            echo "shot $shots/hint_${round}_small.png"
            echo "frames 22"
            echo "shot $shots/hint_${round}_grown.png"
            echo "frames 120"
            echo "shot $shots/hint_${round}_gone.png"
        } > "$work/shots.txt"
        "$runner" --root "$root" --settings "$settings" "$work/shots.txt" > /dev/null || fail "shots runner status $?"
    fi
done

grep -q 'state Play -> Victory' "$work/log" || fail "level $level not won after ${#played[@]} hints"
[ "${#played[@]}" -ge 20 ] || fail "level $level won after only ${#played[@]} hints, fewer than its $taps taps"
[ "${#played[@]}" -eq "$taps" ] || fail "the hints took ${#played[@]} taps, the shortest win $taps"
echo "level $level won by $taps hints"

# The victory screen's last line: the taps of the win against the fewest possible
# (the same level again: the win moved the settings on).
printf 'Software\\Orvantis currentlevel %d\nSoftware\\Orvantis lastlevel %d\n' "$level" "$level" > "$settings"
{
    cat "$work/script.txt"
    see_victory "$shots/victory.png"
} > "$work/victory.txt"
"$runner" --root "$root" --settings "$settings" "$work/victory.txt" > "$work/victory.log" || fail "victory runner status $?"
text=$(grep '^text ' "$work/victory.log")
[[ "$text" == *'next assignment...\n\n'"$taps taps (best possible $taps)" ]] || fail "victory line: $text"

# A hint costs three seconds: the clock line of the frame before the first hint
# and the one after it.
printf 'Software\\Orvantis currentlevel %d\nSoftware\\Orvantis lastlevel %d\n' "$level" "$level" > "$settings"
{ into_menu; into_play; echo "clock"; ask_hint; } > "$work/script.txt"
"$runner" --root "$root" --settings "$settings" "$work/script.txt" > "$work/log" || fail "runner status $?"
before=$(awk '/^hint /{exit} /^clock /{c=$0} END{print c}' "$work/log")
after=$(awk '/^hint /{h=1} h && /^clock /{print; exit}' "$work/log")
[ -n "$before" ] && [ -n "$after" ] || fail "no clock lines around the hint"
cost=$(( $(tenths "$before") - $(tenths "$after") ))
[ "$cost" -ge 30 ] && [ "$cost" -le 31 ] || fail "the hint cost $cost tenths ($before, $after)"

# No hint once the level cannot be won: on a level of one marked car facing the
# exit at the end of its road, the car driven off the other end. The note says
# so, and costs nothing.
scratch_root
road_level 35 4 > "$work/root/Kwix_Level/L0001.LVL"
printf 'Software\\Orvantis currentlevel 1\nSoftware\\Orvantis lastlevel 1\n' > "$settings"
{
    into_menu
    into_play
    ask_hint
    echo "tap 90 192"      # the car's rear: off the left edge
    echo "frames 200"
    echo "clock"
    key H
    echo "frames 3"
    echo "clock"
    echo "shot $shots/no_hint.png"
    echo "frames 130"
    echo "shot $shots/no_hint_gone.png"
} > "$work/script.txt"
"$runner" --root "$work/root" --settings "$settings" "$work/script.txt" > "$work/log" || fail "runner status $?"
grep '^hint ' "$work/log" | head -1 | grep -q '^hint tap 110 192$' || fail "the first hint is not the car's front"
[ "$(grep '^hint ' "$work/log" | sed -n 2p)" = "hint none" ] || fail "no 'hint none' once the car is off the board"
mapfile -t clocks < <(grep '^clock' "$work/log" | tail -2)
[ $(( $(tenths "${clocks[0]}") - $(tenths "${clocks[1]}") )) -le 1 ] || fail "no hint cost time: ${clocks[*]}"
echo "no hint once the level is lost"
