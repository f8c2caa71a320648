#!/usr/bin/env bash
# A key or a tap given while a screen slides in or out is not lost: the last one is
# acted on as soon as the screen takes input. Each case gives its input during a
# transition only, and nothing after it, and expects what that input does.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
scratch_root
key() { echo "keydown $1"; echo "frames 1"; echo "keyup $1"; echo "frames 1"; }

# Out of the splash, and the menu still sliding in.
into_menu_enter() { echo "frames 20"; echo "tap 120 160"; echo "until MenuEnter 5"; echo "frames 40"; }
# From the menu into play of the first level, the board standing.
into_level() { into_menu; into_play; }
# Paused, and Resume given at the pause screen's first frame that takes it.
paused_and_resumed() { echo "tap 60 307"; echo "until Pause 100"; echo "frames 124"; key Enter; echo "frames 2"; }
# The mission read, and the play screen just begun.
into_mission_read() { into_menu; echo 'tap 60 290'; echo 'until Mission 5'; echo 'frames 130'; echo 'tap 120 200'; echo 'until Play 400'; }
credits_revealing() { into_menu; key C; echo "until Credits 5"; echo "frames 60"; }

cases=(
    # name | script builder | what the log must show (an extended regular expression)
    "Play tapped while the menu slides in|into_menu_enter; echo 'tap 60 290'|state Menu -> Mission$"
    "Enter pressed while the menu slides in|into_menu_enter; key Enter|state Menu -> Mission$"
    "H pressed while the pause screen slides out|into_level; paused_and_resumed; key H|^hint tap [0-9]+ [0-9]+$"
    "P pressed while the play screen fades in|into_mission_read; echo 'frames 150'; key P|state Play -> Pause$"
    "a tap while the credits are revealed|credits_revealing; echo 'tap 120 160'|state Credits -> MenuEnter$"
    "Escape while the help screen is revealed|into_menu; key H; echo 'until Help 5'; echo 'frames 60'; key Escape|state Help -> MenuEnter$"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name builder expect <<< "$entry"
    { eval "$builder"; echo "frames 400"; } > "$work/script.txt"
    "$runner" --root "$work/root" "$work/script.txt" > "$work/log" || fail "$name: runner status $?"
    grep -Eq "$expect" "$work/log" || fail "$name: lost (no '$expect')"
done
echo "keys and taps given during transitions are acted on when the screen takes input"
