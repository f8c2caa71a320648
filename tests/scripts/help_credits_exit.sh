#!/usr/bin/env bash
# Help, its page of keys and the credits from the menu and back, then the exit
# sequence to the end of the program.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
{
    into_menu
    echo "tap 60 307"              # Help
    echo "until Help 5"
    echo "frames 140"
    echo "tap 120 200"             # completes the text; Help then goes on at once
    echo "until Keys 10"
    echo "tap 120 200"             # kept through the page's reveal: the whole page at once
    echo "frames 130"
    echo "tap 120 200"             # read, and back to the menu
    echo "until MenuEnter 10"
    echo "until Menu 400"
    echo "tap 180 290"             # Credits
    echo "until Credits 5"
    echo "frames 150"
    echo "tap 120 200"
    echo "until MenuEnter 10"
    echo "until Menu 400"
    echo "tap 180 307"             # Exit
    echo "until Exit 5"
    echo "frames 400"
} > "$work/script.txt"
"$runner" --root "$root" "$work/script.txt" > "$work/log" || fail "runner status $?"
for step in "Menu -> Help" "Help -> Keys" "Keys -> MenuEnter" "Menu -> Credits" "Credits -> MenuEnter" "Menu -> Exit" "Exit -> Quit"; do
    grep -q "state $step\$" "$work/log" || fail "missing: $step"
done
[ "$(tail -n 1 "$work/log")" = "exit" ] || fail "the program did not end"
echo "help, credits and exit"
