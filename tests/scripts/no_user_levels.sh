#!/usr/bin/env bash
# "Play user levels" ticked without a level of the player's own: the menu shows no
# level number, Play says that there are no levels yet and how to make one, and
# the user level screen names no level and numbers none. The number and the name
# are compared with the same places before the screen drew them. Shots stay in
# build/screenshots/no_levels.
set -euo pipefail
runner="$1"; root="$2"; shotcompare="$3"
source "$(dirname "$0")/common.sh"
shots="$root/screenshots/no_levels"
mkdir -p "$shots"
scratch_root
settings="$work/settings"
printf 'Software\\Orvantis buserlevel 1\n' > "$settings"
level_number="98 143 145 160"
ul_number="34 291 60 308"
ul_name="175 5 238 17"

{
    echo "frames 20"
    echo "tap 120 160"
    echo "until MenuEnter 5"
    echo "frames 91"
    echo "shot $shots/menu_background.png"
    echo "until Menu 400"
    echo "frames 2"
    echo "shot $shots/menu.png"
    echo "tap 60 290"                 # Play
    echo "until NoLevels 5"
    echo "frames 130"
    echo "text"
    echo "shot $shots/no_levels.png"
    echo "tap 120 200"                # the whole text,
    echo "frames 5"
    echo "tap 120 200"                # and back
    echo "until Menu 400"
    echo "frames 2"
    echo "tap 120 31"                 # User levels
    echo "until UserLevels 5"
    echo "frames 152"
    echo "shot $shots/user_levels_slid_in.png"
    echo "frames 5"
    echo "shot $shots/user_levels.png"
    echo "tap 73 299"                 # the next level: there is none
    echo "frames 3"
    echo "shot $shots/user_levels_next.png"
} > "$work/play.txt"
"$runner" --root "$work/root" --settings "$settings" "$work/play.txt" > "$work/log" || fail "runner status $?"
grep -q 'state Menu -> NoLevels$' "$work/log" || fail "Play with no user levels said nothing"
grep -q 'state Menu -> Mission$' "$work/log" && fail "Play with no user levels went on to a mission"
text=$(grep '^text ' "$work/log")
[[ "$text" == *"no levels of your own yet"* && "$text" == *'"User levels"'* && "$text" == *'"New"'* ]] \
    || fail "the message does not say how to make a level: $text"
grep -q 'state NoLevels -> MenuEnter$' "$work/log" || fail "the message did not lead back to the menu"

same_pixels "the menu shows a level number with no levels" \
    "$shots/menu_background.png" "$shots/menu.png" "$level_number"
same_pixels "the user level screen numbers a level that does not exist" \
    "$shots/user_levels_slid_in.png" "$shots/user_levels.png" "$ul_number"
same_pixels "the user level screen names a level that does not exist" \
    "$shots/user_levels_slid_in.png" "$shots/user_levels.png" "$ul_name"
same_pixels "the next arrow numbered a level that does not exist" \
    "$shots/user_levels_slid_in.png" "$shots/user_levels_next.png" "$ul_number"
echo "no user levels: said so, with no number or name for a level that does not exist"
