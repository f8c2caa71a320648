#!/usr/bin/env bash
# Measures on the desktop's own sound path how long a sound effect takes from the
# frame that plays it to its first sample at the device, and how long the music
# goes on after it is switched off and how soon it is back when switched on again
# (build/tests/vantrel-cuelatency: the SDL output, the frame pacing and the audio
# engine in a 60-pass main loop).
# Not a test: the figures depend on the machine and its load. Run as it is, the
# program competes with whatever else runs; where the real-time scheduler can be
# had (chrt, as root or with the right to it), it is measured once more with it,
# as on a desktop that is not busy with anything else.
#   scripts/measure-cue-latency.sh [BUILD_DIR] [CUES]
# With SDL_AUDIODRIVER set (say pulseaudio on a desktop) the real device is used.
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/.." && pwd)/build}"
cues="${2:-60}"
tool="$build/tests/vantrel-cuelatency"
[ -x "$tool" ] || { echo "no $tool: build the target vantrel-cuelatency first" >&2; exit 1; }

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "--- as the machine is"
"$tool" --cues "$cues" 2>/dev/null
"$tool" --music "$build/Kwix/001.mod" 2>/dev/null
if chrt -f 10 true 2>/dev/null; then
    echo "--- with the real-time scheduler"
    chrt -f 10 "$tool" --cues "$cues" 2>/dev/null
    chrt -f 10 "$tool" --music "$build/Kwix/001.mod" 2>/dev/null
fi
