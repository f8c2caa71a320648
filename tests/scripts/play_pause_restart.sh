#!/usr/bin/env bash
# A pause keeps the time where it was; a restart puts the clock through it: the
# time spent restarting is not given back.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
{
    into_menu
    into_play
    echo "frames 60"
    echo "clock"
    echo "tap 60 307"              # Pause
    echo "until Pause 100"
    echo "frames 600"              # ten seconds paused, ripples running
    echo "shot $work/pause.png"
    echo "tap 120 300"             # Resume
    echo "until Play 100"
    echo "frames 201"
    echo "clock"
    echo "frames 60"
    echo "clock"
    echo "tap 60 290"              # Restart
    echo "until Restart 100"
    echo "until Play 5"
    echo "frames 201"
    echo "clock"
} > "$work/script.txt"
"$runner" --root "$root" "$work/script.txt" > "$work/log" || fail "runner status $?"
mapfile -t clocks < <(grep '^clock ' "$work/log")
[ ${#clocks[@]} -eq 4 ] || fail "expected 4 clock lines"
before=$(tenths "${clocks[0]}"); resumed=$(tenths "${clocks[1]}")
beforeRestart=$(tenths "${clocks[2]}"); restarted=$(tenths "${clocks[3]}")
# Between the two readings lie the tap's two frames and the first frame after
# the resume: at most a tenth or two, where a clock that ran on would have lost
# the ten seconds of the pause and the slides.
diff=$(( before - resumed ))
[ $diff -ge 0 ] && [ $diff -le 2 ] || fail "pause changed the time: ${clocks[0]} -> ${clocks[1]}"
# The restart slides out (30 frames) and fades the board in again (200 frames):
# almost four seconds that the clock counts down.
spent=$(( beforeRestart - restarted ))
[ $spent -ge 36 ] && [ $spent -le 42 ] || fail "restart gave time back: ${clocks[2]} -> ${clocks[3]}"
grep -q "state Pause -> Play" "$work/log" || fail "no way back from the pause"
test -s "$work/pause.png" || fail "no pause screenshot"
echo "pause keeps the time, restart keeps the clock running"
