#!/usr/bin/env bash
# Switching between the maker's and the user's levels always leaves a level of the
# chosen collection selected and stored, never level 0, and keeps the maker's
# level the player had reached: an empty user collection offers nothing to play,
# and coming back plays the maker's level that was selected before (or, after a
# restart, the highest level reached).
set -euo pipefail
runner="$1"; root="$2"; solver="$3"
source "$(dirname "$0")/common.sh"
scratch_root
settings="$work/settings"

toggle() { echo "tap 69 55"; echo "frames 5"; }
stored() { grep -Eiq "$1[^0-9]+$2\$" "$settings" || fail "$3: $1 is not $2: $(cat "$settings")"; }
# Plays the selected maker's level with the solver's taps for the given level.
play_and_win() {
    into_play
    "$solver" --root "$root" "$root/Kwix_Level/$1" | grep -E '^(tap|frames) '
    echo "until Victory 2000"
}

# ---- 1. No user levels: ticked, the collection offers level 1 and Play does nothing.
printf 'Software\\Orvantis currentlevel 3\nSoftware\\Orvantis lastlevel 5\n' > "$settings"
{
    into_menu
    toggle
    echo "shot $work/empty_user.png"
    echo "tap 60 290"
    echo "frames 60"
    echo "tap 158 151"
    echo "frames 5"
    echo "quit"
    echo "frames 5"
} > "$work/empty.txt"
"$runner" --root "$work/root" --settings "$settings" "$work/empty.txt" > "$work/log" || fail "runner status $?"
grep -q 'state Menu -> Mission' "$work/log" && fail "an empty collection was played"
stored buserlevel 1 "user levels ticked"
stored currentlevel 1 "an empty user collection"
stored lastlevel 5 "an empty user collection"

# ---- 2. Started with the empty user collection, unticked: the highest level reached.
{
    into_menu
    toggle
    echo "shot $work/back_to_maker.png"
    play_and_win L0005.LVL
} > "$work/back.txt"
"$runner" --root "$work/root" --settings "$settings" "$work/back.txt" > "$work/log" || fail "runner status $?"
grep -q 'state Play -> Victory$' "$work/log" || fail "level 5 was not played after unticking"
stored buserlevel 0 "user levels unticked"
stored currentlevel 6 "level 5 won"
stored lastlevel 6 "level 5 won"

# ---- 3. Two user levels: ticked, level 3 becomes the last user level; unticked,
# the maker's level 3 is played again.
cp "$root/Kwix_Level/L0001.LVL" "$root/Kwix_Level/L0002.LVL" "$work/root/Kwix_UserLevel/"
printf 'Software\\Orvantis currentlevel 3\nSoftware\\Orvantis lastlevel 6\n' > "$settings"
{
    into_menu
    toggle
    toggle
    play_and_win L0003.LVL
} > "$work/two.txt"
"$runner" --root "$work/root" --settings "$settings" "$work/two.txt" > "$work/log" || fail "runner status $?"
grep -q 'state Play -> Victory$' "$work/log" || fail "level 3 was not played after switching back"
stored currentlevel 4 "level 3 won"
stored lastlevel 6 "level 3 won"
# Ticked again and left there: the last user level is stored with the collection.
{ into_menu; toggle; echo "quit"; echo "frames 5"; } > "$work/user.txt"
"$runner" --root "$work/root" --settings "$settings" "$work/user.txt" > "$work/log" || fail "runner status $?"
stored buserlevel 1 "user levels ticked"
stored currentlevel 2 "two user levels"

if [ -n "${VANTREL_KEEP_SHOTS:-}" ]; then mkdir -p "$VANTREL_KEEP_SHOTS"; cp "$work"/*.png "$VANTREL_KEEP_SHOTS/"; fi
echo "collections switched without level 0 or a lost level"
