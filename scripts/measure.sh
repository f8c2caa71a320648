#!/usr/bin/env bash
# Measures the game's start-up (launch to the first splash frame, everything
# loaded) and its resident memory while a level is played, through the headless
# runner. Not a test: the figures depend on the machine and its load.
#   scripts/measure.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/.." && pwd)/build}"
runs="${2:-20}"
runner="$build/vantrel-headless"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

printf 'frames 1\n' > "$work/one.txt"
for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e' -o "$work/t" "$runner" --root "$build" "$work/one.txt" > /dev/null
    cat "$work/t" >> "$work/times"
done
sort -n "$work/times" > "$work/sorted"
echo "start-up to the first frame, $runs runs: min $(head -n 1 "$work/sorted") s, median $(sed -n "$(( (runs + 1) / 2 ))p" "$work/sorted") s"

# A level played from the menu for half a minute of game time, then paused.
{
    printf 'frames 20\ntap 120 160\nuntil Menu 400\ntap 60 290\nuntil Mission 5\nframes 130\ntap 120 200\n'
    printf 'until Play 400\nframes 201\ntap 70 172\nframes 1800\ntap 60 307\nuntil Pause 100\nframes 300\n'
} > "$work/play.txt"
/usr/bin/time -f '%M' -o "$work/rss" "$runner" --root "$build" "$work/play.txt" > /dev/null
echo "largest resident memory while playing: $(( $(cat "$work/rss") / 1024 )) MB"
