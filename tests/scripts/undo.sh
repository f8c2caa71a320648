#!/usr/bin/env bash
# Taps taken back during play: the fourth maker level played three taps deep,
# each tap taken back by another key (U, Backspace, Z as with Ctrl+Z) to the start, one more
# key with nothing left to take back, a tap taken back while its vehicle still
# drives (Backspace again); the board is then as it was at the start, and the level is won
# with the solver's taps. The shots stay in build/screenshots/undo.
set -euo pipefail
runner="$1"; root="$2"; solver="$3"; shotcompare="$4"
source "$(dirname "$0")/common.sh"
shots="$root/screenshots/undo"
mkdir -p "$shots"
settings="$work/settings"
printf 'Software\\Orvantis currentlevel 4\nSoftware\\Orvantis lastlevel 4\n' > "$settings"

key() { echo "keydown $1"; echo "frames 1"; echo "keyup $1"; echo "frames 1"; }
mapfile -t taps < <("$solver" --root "$root" "$root/Kwix_Level/L0004.LVL" | grep -E '^(tap|frames) ')
[ "${#taps[@]}" -eq 8 ] || fail "the solver's taps for level 4: ${taps[*]}"
solution() { printf '%s\n' "${taps[@]}"; }

{
    into_menu
    into_play
    # The vehicles to be stolen blink, 84 frames a blink once the first one,
    # from invisible, is over: the shots of the board are taken two blinks apart.
    echo "frames 84"
    echo "shot $work/start.png"
    printf '%s\n' "${taps[@]:0:6}"  # three taps, each driven to its end
    echo "shot $shots/three_taps.png"
    echo "# undo"
    key U
    key Backspace
    echo "keydown Control"; key Z; echo "keyup Control"
    echo "frames 2"
    echo "# nothing left"
    key U
    echo "frames 2"
    echo "${taps[0]}"
    echo "frames 10"
    echo "# undo while driving"
    key Backspace
    echo "frames 2"
    # 151 frames of taps and keys since the first shot, and 17 more.
    echo "frames 17"
    echo "shot $shots/undone.png"
    echo "# play"
    solution
    see_victory "$shots/victory.png"
} > "$work/script"
"$runner" --root "$root" --settings "$settings" "$work/script" > "$work/log" || fail "runner status $?"

grep -q 'state Play -> Victory' "$work/log" || fail "the level was not won after the undos"
# The taps taken back do not count: the four of the win stand.
grep -q '^Software.Orvantis besttaps4 4$' "$settings" || fail "taps of the win not 4: $(cat "$settings")"
# The victory line counts the taps that stand, against the shortest win.
text=$(grep '^text ' "$work/log")
[[ "$text" == *'next assignment...\n\n4 taps (best possible 4)' ]] || fail "victory line: $text"
# Every undo that took a tap back clicks; the one with nothing left is silent.
clicks=$(awk '/state Mission -> Play/{on=1} /state Play -> Victory/{on=0} on && /^cue Kwix.Tick1.wav/' "$work/log" | wc -l)
[ "$clicks" -eq 4 ] || fail "$clicks undo clicks in play, 4 expected"
# The board is as at the start: every vehicle back, no trace where they stood.
"$shotcompare" "$work/start.png" "$shots/undone.png" 0 22 239 281 || fail "the board differs from its start"
"$shotcompare" "$work/start.png" "$shots/three_taps.png" 0 22 239 281 && fail "the three taps moved nothing"
cp "$work/start.png" "$shots/start.png"
echo "taps taken back to the start, the level won"
