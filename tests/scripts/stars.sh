#!/usr/bin/env bash
# Stars of a win: a sedan that drives out in one tap at best, a parked car
# behind it. Won in that one tap, the victory screen shows three stars under the
# taps line and the runner logs "stars 3"; won after a tap back first (two taps,
# more than half again as many), one star, and the best stars stay three. The menu shows the best stars
# beside the best results. Shots into $VANTREL_SHOTS (when set) or the scratch.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
scratch_root
settings="$work/settings"
shots="${VANTREL_SHOTS:-$work}"
mkdir -p "$shots"

# The sedan to steal on cells 5 and 6 of the road in row 8, facing the exit at
# its end; a car parked on cells 0 and 1 stops it going back.
declare -A road=(["8,11"]="118 1")
for ((c = 0; c < 11; ++c)); do road["8,$c"]="101 1"; done
level_text road 60 "500 8 5 1 1" "500 8 0 1 0" > "$work/root/Kwix_Level/L0001.LVL"
value() { sed -n "s/^Software.Orvantis $1 \([0-9]*\)\$/\1/p" "$settings"; }

play() {  # name, taps after the vehicles stand...
    local name="$1"; shift
    # The last line of a name counts: level 1 selected again after a win.
    printf 'Software\\Orvantis currentlevel 1\n' >> "$settings"
    {
        into_menu
        into_play
        echo "frames 120"  # the vehicles' blinking over
        for tap in "$@"; do echo "tap $tap"; echo "frames 90"; done
        see_victory "$shots/victory_$name.png"
        echo "frames 100"
        echo "until Menu 600"
        echo "frames 40"
        echo "tap 84 151"   # back to level 1
        echo "frames 5"
        echo "menu"
        echo "shot $shots/menu_$name.png"
    } > "$work/$name.txt"
    "$runner" --root "$work/root" --settings "$settings" "$work/$name.txt" > "$work/log" || fail "$name: runner status $?"
    cp "$work/log" "$work/$name.log"
}

play perfect "130 192"
grep -q '^text .*1 tap (best possible 1)$' "$work/perfect.log" || fail "perfect: the taps line"
[ "$(grep -c '^stars ' "$work/perfect.log")" = 1 ] || fail "perfect: one win, one stars line"
grep -q '^stars 3$' "$work/perfect.log" || fail "perfect: not three stars"
[ "$(value beststars1)" = 3 ] || fail "perfect: stars not kept: $(cat "$settings")"
grep -q "^menu .* stars 3\$" "$work/perfect.log" || fail "perfect: the menu shows no three stars"

# Back first: the sedan up to the parked car, then out.
play imperfect "110 192" "70 192"
grep -q '^text .*2 taps (best possible 1)$' "$work/imperfect.log" || fail "imperfect: the taps line"
grep -q '^stars 1$' "$work/imperfect.log" || fail "imperfect: not one star"
[ "$(value beststars1)" = 3 ] || fail "imperfect: the best stars fell: $(cat "$settings")"
[ "$(value besttaps1)" = 1 ] || fail "imperfect: the fewest taps changed"

# A fresh player's imperfect win keeps its one star.
rm -f "$settings"
play first_imperfect "110 192" "70 192"
[ "$(value beststars1)" = 1 ] || fail "first imperfect: stars $(value beststars1)"
grep -q "^menu .* stars 1\$" "$work/first_imperfect.log" || fail "first imperfect: the menu's stars"
echo "stars: 3 for the perfect win, 1 for two taps, the best kept"
