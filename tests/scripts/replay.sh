#!/usr/bin/env bash
# A recording made while playing, replayed: the game records into record.rcd a
# session of play (taps, a tap taken back, the pause, a restart, the win), the
# user level screen stepped through (the recording's sync marks) and the quit;
# vantrel-headless --replay plays it back to the same log, and leaves the
# recording as it was. Damaged recordings are refused with the reason.
set -euo pipefail
runner="$1"; root="$2"; solver="$3"
source "$(dirname "$0")/common.sh"
scratch_root
key() { echo "keydown $1"; echo "frames 1"; echo "keyup $1"; echo "frames 1"; }
{
    into_menu
    into_play
    echo "tap 100 100"
    echo "frames 30"
    key U
    echo "tap 11 307"          # pause
    echo "until Pause 40"
    echo "frames 130"
    key Enter                  # resume
    echo "until Play 100"
    echo "frames 201"
    key R                      # restart
    echo "until Play 100"
    echo "frames 5"
    echo "until Restart 100"
    echo "until Play 10"
    echo "frames 201"
    "$solver" --root "$root" "$root/Kwix_Level/L0001.LVL" | grep -E '^(tap|frames) '
    echo "until Victory 600"
    echo "frames 300"
    echo "tap 120 160"
    echo "until Menu 400"
    echo "frames 5"
    echo "tap 69 55"           # the user's levels
    echo "frames 5"
    echo "tap 120 31"
    echo "until UserLevels 5"
    echo "frames 160"
    press later
    press earlier
    press back
    echo "until Menu 400"
    echo "frames 5"
    echo "quit"
    echo "frames 5"
} > "$work/script"
: > "$work/root/record.rcd"
"$runner" --root "$work/root" "$work/script" > "$work/recorded.log" || fail "recording run: status $?"
grep -q 'state Play -> Victory' "$work/recorded.log" || fail "the recorded session did not win"
grep -q 'state UserLevels -> ' "$work/recorded.log" || fail "the recorded session did not reach the user levels"
cp "$work/root/record.rcd" "$work/kept.rcd"
count=$(od -An -tu4 -N4 "$work/kept.rcd" | tr -d ' ')
marks=$(od -An -v -td4 -w16 -j4 "$work/kept.rcd" | awk '$4 == -1' | wc -l)
[ "$count" -gt 20 ] && [ "$marks" -ge 2 ] || fail "recording of $count events with $marks sync marks"

status=0
"$runner" --root "$work/root" --replay "$work/root/record.rcd" > "$work/log" 2> "$work/err" || status=$?
[ "$status" -eq 0 ] || fail "replay status $status: $(cat "$work/err")"
diff "$work/recorded.log" "$work/log" > "$work/diff" || fail "the replay's log differs: $(cat "$work/diff")"
cmp -s "$work/kept.rcd" "$work/root/record.rcd" || fail "the replay changed the recording"

# Damaged recordings: the reason, status 2, and no game.
head -c 3 "$work/kept.rcd" > "$work/short.rcd"
head -c 40 "$work/kept.rcd" > "$work/cut.rcd"
printf '\001\000\000\000\000\000\000\000\000\000\000\000\017\000\000\000\000\000\000\000' > "$work/paint.rcd"
for bad in short:"too short" cut:"but the file has 40" paint:"event 1 of 1 is damaged" missing:"cannot read"; do
    name="${bad%%:*}"; reason="${bad#*:}"
    status=0
    "$runner" --root "$work/root" --replay "$work/$name.rcd" > "$work/log" 2> "$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "$name.rcd: status $status"
    grep -q "$reason" "$work/err" || fail "$name.rcd: $(cat "$work/err")"
    [ ! -s "$work/log" ] || fail "$name.rcd: the game ran"
done
status=0
"$runner" --root "$work/root" --replay "$work/kept.rcd" "$work/script" > /dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a replay with a script: status $status"
echo "recording of $count events replayed to the same log"
