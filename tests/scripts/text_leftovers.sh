#!/usr/bin/env bash
# Texts stay inside their boxes: a level name of 251 signs on the user level screen
# is cut to its box, and the next name is drawn on a clean box; a stored level
# number of 2147483647 is brought down before the menu draws it, so nothing stays
# beside the number. Each shot is compared, where the leftovers were, with a shot
# of the same screen without the long text. Shots stay in build/screenshots/texts.
set -euo pipefail
runner="$1"; root="$2"; shotcompare="$3"
source "$(dirname "$0")/common.sh"
shots="$root/screenshots/texts"
mkdir -p "$shots"
scratch_root
settings="$work/settings"
run() { "$runner" --root "$work/root" --settings "$settings" "$1" > "$work/log" || fail "runner status $?"; }

# ---- The menu with a stored level number past every level.
{ into_menu; echo "frames 5"; echo "shot $shots/menu.png"; } > "$work/menu.txt"
printf 'Software\\Orvantis currentlevel 2147483647\nSoftware\\Orvantis lastlevel 5\n' > "$settings"
run "$work/menu.txt"
cp "$shots/menu.png" "$work/menu_huge.png"
grep -q 'currentlevel 5$' "$settings" || fail "the number was not brought down: $(cat "$settings")"
printf 'Software\\Orvantis currentlevel 5\nSoftware\\Orvantis lastlevel 5\n' > "$settings"
run "$work/menu.txt"
same_pixels "a digit stays over the next level arrow" "$work/menu_huge.png" "$shots/menu.png" "147 140 168 161"
same_pixels "a digit stays over the previous level arrow" "$work/menu_huge.png" "$shots/menu.png" "74 140 95 161"

# ---- A long level name, then the next level's.
long="L0001$(printf 'x%.0s' $(seq 242))"
road_level 60 4 > "$work/root/Kwix_UserLevel/$long.lvl"
road_level 60 4 > "$work/root/Kwix_UserLevel/L0002.lvl"
printf 'Software\\Orvantis buserlevel 1\nSoftware\\Orvantis currentlevel 1\n' > "$settings"
# "play user levels" is ticked by the settings: the button leads to them.
user_levels() { into_menu; echo "tap 120 31"; echo "until UserLevels 5"; echo "frames 160"; }
{ user_levels; echo "shot $shots/long_name.png"; press later; echo "frames 5"; echo "shot $shots/after_long_name.png"; } \
    > "$work/user.txt"
run "$work/user.txt"
rm "$work/root/Kwix_UserLevel/$long.lvl"
{ user_levels; echo "shot $shots/short_name.png"; } > "$work/short.txt"
run "$work/short.txt"
same_pixels "the long name is drawn beyond its box" "$shots/long_name.png" "$shots/short_name.png" "0 0 174 21"
same_pixels "the next name is drawn over what the long one left" \
    "$shots/after_long_name.png" "$shots/short_name.png" "0 0 239 21"
echo "long texts stay in their boxes"
