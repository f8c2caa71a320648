#!/usr/bin/env bash
# A broken installation: a missing sound ends the game at its first change of
# state after one message; a missing picture ends the start-up with the loader's
# message, the picture's and the start-up's, in that order.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
scratch_root
rm "$work/root/Kwix/Tick.wav"
printf 'frames 20\ntap 120 160\nframes 20\n' > "$work/script.txt"
"$runner" --root "$work/root" "$work/script.txt" > "$work/log" || fail "runner status $?"
[ "$(grep -c '^message ' "$work/log")" = 1 ] || fail "expected one message"
grep -q '^message "error: cannot find file <.*Tick.wav>. Please re-install the product."$' "$work/log" \
    || fail "no message for the missing tick"
[ "$(tail -n 1 "$work/log")" = "exit" ] || fail "the game went on"

cp "$root/Kwix/Tick.wav" "$work/root/Kwix/"
rm "$work/root/Kwix/credits.png"
printf 'frames 20\n' > "$work/script.txt"
"$runner" --root "$work/root" "$work/script.txt" > "$work/log" || fail "runner status $?"
mapfile -t messages < <(grep '^message ' "$work/log")
[ ${#messages[@]} -eq 3 ] || fail "expected three messages"
[[ "${messages[0]}" == *"Please re-install the product."* ]] || fail "the loader's message comes first"
[ "${messages[1]}" = 'message "Error: could not load bitmap <Kwix\\credits.png>"' ] || fail "picture message: ${messages[1]}"
[ "${messages[2]}" = 'message "could not load bitmaps"' ] || fail "start-up message: ${messages[2]}"
[ "$(tail -n 1 "$work/log")" = "exit" ] || fail "the game started"
echo "missing files end the game with their messages"
