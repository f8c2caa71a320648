#!/usr/bin/env bash
# The portrait and the rotated landscape frame memory give the same upright
# screenshot, and two runs of the same script give the same bytes.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
cat > "$work/script.txt" <<SCRIPT
frames 10
shot $work/portrait_or_landscape.png
SCRIPT
for layout in portrait landscape; do
    sed "s/portrait_or_landscape/$layout/" "$work/script.txt" > "$work/$layout.txt"
    "$runner" --root "$root" --layout "$layout" "$work/$layout.txt" > "$work/$layout.log"
done
sed "s/portrait_or_landscape/again/" "$work/script.txt" | "$runner" --root "$root" --layout portrait - > "$work/again.log"
test -s "$work/portrait.png"
# 240 x 320 in the PNG header (width and height are big-endian at bytes 16..23).
header="$(od -An -tx1 -j16 -N8 "$work/portrait.png" | tr -d ' \n')"
[ "$header" = "000000f000000140" ] || { echo "not 240 x 320: $header"; exit 1; }
cmp "$work/portrait.png" "$work/landscape.png"
cmp "$work/portrait.png" "$work/again.png"
cmp "$work/portrait.log" "$work/again.log"

# The virtual sound device records one sixtieth of a second per frame, the same
# bytes every time: 10 frames are 3675 stereo frames after the 44-byte header.
printf 'frames 10\n' | "$runner" --root "$root" --audio-out "$work/a.wav" - > /dev/null
printf 'frames 10\n' | "$runner" --root "$root" --audio-out "$work/b.wav" - > /dev/null
[ "$(stat -c %s "$work/a.wav")" = "$((44 + 3675 * 4))" ] || { echo "unexpected WAV size $(stat -c %s "$work/a.wav")"; exit 1; }
cmp "$work/a.wav" "$work/b.wav"
echo "layouts match"
