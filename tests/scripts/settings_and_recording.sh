#!/usr/bin/env bash
# Settings kept across two runs (the level and the sound and music switches), and
# the input recording written over an empty record.rcd.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
scratch_root
settings="$work/settings"
printf 'Software\\Orvantis lastlevel 5\n' > "$settings"
{
    into_menu
    echo "tap 158 151"             # next level: 2
    echo "frames 2"
    echo "tap 158 151"             # 3
    echo "frames 2"
    echo "tap 11 12"               # sound off
    echo "frames 2"
    echo "tap 27 12"               # music off
    echo "frames 2"
    echo "quit"
    echo "frames 2"
} > "$work/first.txt"
: > "$work/root/record.rcd"
"$runner" --root "$work/root" --settings "$settings" "$work/first.txt" > "$work/log" || fail "runner status $?"
for v in "currentlevel 3" "bsound 1" "bmusic 1"; do
    grep -Eiq "${v% *}[^0-9]+${v#* }\$" "$settings" || fail "$v not stored: $(cat "$settings")"
done
size=$(stat -c %s "$work/root/record.rcd")
count=$(od -An -tu4 -N4 "$work/root/record.rcd" | tr -d ' ')
[ "$count" -gt 0 ] || fail "nothing recorded"
[ "$size" -eq $(( 4 + 16 * count )) ] || fail "record.rcd is $size bytes for $count events"

# The second run starts with what the first stored: no music, no sound, level 3
# (one step back gives 2).
{
    into_menu
    echo "tap 84 151"
    echo "frames 2"
    echo "frames 120"
} > "$work/second.txt"
rm "$work/root/record.rcd"
"$runner" --root "$work/root" --settings "$settings" --audio-out "$work/second.wav" "$work/second.txt" \
    > "$work/log" || fail "runner status $?"
grep -q '^music ' "$work/log" && fail "music played although switched off"
grep -Eiq "currentlevel[^0-9]+2\$" "$settings" || fail "level not read back: $(cat "$settings")"
# Silence: every sample after the 44-byte header is zero.
[ -z "$(tail -c +45 "$work/second.wav" | tr -d '\0' | head -c 1)" ] || fail "sound played although switched off"
test ! -e "$work/root/record.rcd" || fail "a recording was made without record.rcd"
echo "settings kept, recording written"
