#!/usr/bin/env bash
# Help goes on to a page of the desktop's keys (the hint and taking a tap back
# among them), which a tap shows whole to be read and the next tap leaves for the
# menu; Escape on Help goes straight back.
# The help text itself is the game's own and stays. Shots stay in
# build/screenshots/keys_page.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
shots="$root/screenshots/keys_page"
mkdir -p "$shots"
scratch_root
key() { echo "keydown $1"; echo "frames 1"; echo "keyup $1"; echo "frames 1"; }

{
    into_menu
    echo "tap 60 307"                  # Help
    echo "until Help 5"
    echo "frames 1200"                 # typed to its end
    echo "text"
    echo "shot $shots/help.png"
    echo "tap 120 200"                 # on to the keys
    echo "until Keys 5"
    echo "frames 200"
    echo "text"
    echo "tap 120 200"                 # all of the keys at once, to be read
    echo "frames 60"
    echo "shot $shots/keys.png"
    echo "tap 120 200"
    echo "until Menu 400"
    key F1                             # Help again, and Escape
    echo "until Help 5"
    echo "frames 130"
    key Escape
    echo "frames 5"
} > "$work/script.txt"
"$runner" --root "$work/root" "$work/script.txt" > "$work/log" || fail "runner status $?"
mapfile -t texts < <(grep '^text ' "$work/log")
[[ "${texts[0]}" == "text #lRead the mission description before each level."* ]] || fail "the help text changed: ${texts[0]}"
keys=$(sed 's/#[a-z]//g' <<< "${texts[1]:-}")  # without its colour codes
for expected in "Enter taps" "H: a hint" "U or Z: take a tap back" "P or Esc: pause" "R: restart" "Ctrl+Q quits"; do
    [[ "$keys" == *"$expected"* ]] || fail "the keys page does not tell '$expected': $keys"
done
grep -q 'state Help -> Keys$' "$work/log" || fail "Help did not go on to the keys"
[ "$(grep -c 'state Keys -> ' "$work/log")" -eq 1 ] || fail "the keys page left before it was read"
grep -q 'state Keys -> MenuEnter$' "$work/log" || fail "the keys did not go back to the menu"
[ "$(grep -c 'state Help -> MenuEnter$' "$work/log")" -eq 1 ] || fail "Escape on Help did not go back to the menu"
echo "a page of keys follows Help"
