#!/usr/bin/env bash
# The generated collection chosen in the menu: its toggle shows the grade row,
# whose arrows (and Up and Down) choose the grade; level 1 of each grade, made
# on demand, is played with the solver's taps (from vantrel-levelgen
# --generated and vantrel-solve) and won with three stars; the win is kept per
# grade, opens the grade's next level and counts in the grade row's progress.
# Shots into $VANTREL_SHOTS (when set) or the scratch.
set -euo pipefail
runner="$1"; root="$2"; solver="$3"; levelgen="$4"
source "$(dirname "$0")/common.sh"
settings="$work/settings"
shots="${VANTREL_SHOTS:-$work}"
mkdir -p "$shots"
value() { sed -n "s/^Software.Orvantis $1 \([0-9]*\)\$/\1/p" "$settings"; }
key() { echo "keydown $1"; echo "frames 1"; echo "keyup $1"; echo "frames 3"; }

# The toggle, then the grade arrows: grade 1 to 3 by the right arrow twice, back
# to 2 by Down, up to 5 and no further by Up.
{
    into_menu
    echo "tap 151 55"; echo "frames 5"
    echo "menu"
    echo "shot $shots/menu_generated_grade1.png"
    echo "tap 227 32"; echo "frames 3"; echo "tap 227 32"; echo "frames 3"
    echo "menu"
    key Down
    echo "menu"
    for _ in 1 2 3 4 5; do key Up; done
    echo "menu"
    echo "tap 11 32"; echo "frames 3"   # the left arrow: grade 4
    echo "menu"
    echo "quit"; echo "frames 2"
} > "$work/grades.txt"
"$runner" --root "$root" --settings "$settings" "$work/grades.txt" > "$work/log" || fail "grades: runner status $?"
mapfile -t rows < <(sed -n "s/^menu row '\([^']*\)'.*/\1/p" "$work/log")
[ "${#rows[@]}" = 5 ] || fail "menu lines: ${rows[*]}"
for i in 0 1 2 3 4; do
    want=(1 3 2 5 4)
    [[ "${rows[$i]}" == "grade ${want[$i]}, "*" taps: 0 of "*" won" ]] || fail "grade row $i: '${rows[$i]}'"
done
[ "$(value bgenerated)" = 1 ] && [ "$(value gengrade)" = 4 ] || fail "the choice not kept: $(cat "$settings")"

for grade in 1 2 3 4 5; do
    file="$work/grade$grade.lvl"
    "$levelgen" --generated "$grade" 1 "$file" --root "$root" || fail "grade $grade: levelgen status $?"
    mapfile -t taps < <("$solver" --root "$root" "$file" | grep -E '^(tap|frames) ')
    [ "${#taps[@]}" -ge 2 ] || fail "grade $grade: no solution"
    fewest=$("$solver" --root "$root" "$file" | sed -n 's/.*: \([0-9]*\) taps$/\1/p')
    printf 'Software\\Orvantis gengrade %d\nSoftware\\Orvantis genlevel%d 1\n' "$grade" "$grade" >> "$settings"
    {
        into_menu
        echo "menu"
        into_play
        printf '%s\n' "${taps[@]}"
        echo "until Victory 3000"
        echo "frames 130"; echo "text"
        echo "tap 120 200"; echo "frames 5"
        [ "$grade" != 3 ] || echo "shot $shots/victory_generated_grade3.png"
        echo "frames 100"
        echo "until Menu 600"
        echo "frames 40"
        echo "menu"
        echo "tap 84 151"; echo "frames 5"   # back to the level won
        echo "menu"
        [ "$grade" != 3 ] || echo "shot $shots/menu_generated_grade3_won.png"
    } > "$work/play$grade.txt"
    "$runner" --root "$root" --settings "$settings" "$work/play$grade.txt" > "$work/log" ||
        fail "grade $grade: runner status $?"
    cp "$work/log" "$work/play$grade.log"
    grep -q 'state Play -> Victory$' "$work/log" || fail "grade $grade: not won"
    grep -q "^text .*$fewest taps (best possible $fewest)\$" "$work/log" || fail "grade $grade: the taps line"
    grep -q '^stars 3$' "$work/log" || fail "grade $grade: not three stars"
    [ "$(value "g${grade}taps1")" = "$fewest" ] || fail "grade $grade: taps not kept: $(cat "$settings")"
    [ "$(value "g${grade}stars1")" = 3 ] || fail "grade $grade: stars not kept"
    [ -n "$(value "g${grade}time1")" ] || fail "grade $grade: time not kept"
    # The level stepped back to is the one kept selected.
    [ "$(value "genlevel$grade")" = 1 ] || fail "grade $grade: the level selected not kept"
    mapfile -t menus < <(grep '^menu ' "$work/log")
    [[ "${menus[0]}" == "menu row 'grade $grade, "*": 0 of "*" won' level '1' best '' stars 0" ]] ||
        fail "grade $grade before: ${menus[0]}"
    [[ "${menus[1]}" == "menu row 'grade $grade, "*": 1 of "*" won' level '2' best '' stars 0" ]] ||
        fail "grade $grade after: ${menus[1]}"
    [[ "${menus[2]}" == "menu row 'grade $grade, "*": 1 of "*" won' level '1' best 'best "*", $fewest taps' stars 3" ]] ||
        fail "grade $grade, the level won: ${menus[2]}"
done

# Each grade kept its own win.
for grade in 1 2 3 4 5; do [ "$(value "g${grade}stars1")" = 3 ] || fail "grade $grade's stars lost"; done
echo "generated collection: level 1 of each grade won in the fewest taps, three stars each"
