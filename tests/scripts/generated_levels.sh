#!/usr/bin/env bash
# Generated levels as level files: vantrel-levelgen --generated writes level N of
# a grade through the game's level writer; the solver wins each within its
# grade's taps, the runner plays each as a user level with the solver's taps and
# wins it in time, the same level is written the same twice, and levels or grades
# that are none are refused with the reason.
set -euo pipefail
levelgen="$1"; root="$2"; solver="$3"; runner="$4"
source "$(dirname "$0")/common.sh"
scratch_root
settings="$work/settings"

# The grades' taps, as play/GeneratedGrades.cpp has them.
min_taps=(0 5 10 16 22 30)
max_taps=(0 9 15 21 29 60)

for grade in 1 2 3 4 5; do
    file="$work/root/Kwix_UserLevel/L000$grade.LVL"
    "$levelgen" --generated "$grade" 1 "$file" --root "$root" || fail "grade $grade: status $?"
    taps="$("$solver" --root "$root" "$file" | sed -n 's/.*: \([0-9]*\) taps$/\1/p')"
    [ -n "$taps" ] || fail "grade $grade: the solver does not win level 1"
    (( taps >= min_taps[grade] && taps <= max_taps[grade] )) ||
        fail "grade $grade: level 1 is won in $taps taps"

    "$levelgen" --generated "$grade" 1 "$work/again.lvl" --root "$root" || fail "grade $grade again: status $?"
    cmp -s "$file" "$work/again.lvl" || fail "grade $grade: level 1 written twice differs"
done

# Each played as the user's level with the solver's taps, and won.
for grade in 1 2 3 4 5; do
    printf 'Software\\Orvantis buserlevel 1\nSoftware\\Orvantis currentlevel %s\n' "$grade" > "$settings"
    {
        into_menu
        into_play
        "$solver" --root "$root" "$work/root/Kwix_UserLevel/L000$grade.LVL" | grep -E '^(tap|frames) '
        echo "until Victory 2000"
        echo "frames 5"
    } > "$work/play$grade.txt"
    "$runner" --root "$work/root" --settings "$settings" "$work/play$grade.txt" > "$work/log" ||
        fail "grade $grade: runner status $?"
    grep -q 'state Play -> Victory$' "$work/log" || fail "grade $grade: level 1 was not won"
done

# Refusals: exit status 1, the reason, and no file.
refused() {  # expected words, arguments...
    local words="$1"; shift
    if "$levelgen" "$@" 2> "$work/err"; then fail "accepted: $*"; fi
    grep -q "$words" "$work/err" || fail "no reason for $*: $(cat "$work/err")"
}
refused "no level 0 of grade 1" --generated 1 0 "$work/none.lvl" --root "$root"
refused "no level 1 of grade 6" --generated 6 1 "$work/none.lvl" --root "$root"
refused "no level 1000000 of grade 2" --generated 2 1000000 "$work/none.lvl" --root "$root"
refused "cannot write" --generated 2 1 "$work/no/such/dir/level.lvl" --root "$root"
refused "item packs are missing" --generated 2 1 "$work/none.lvl" --root "$work/nowhere"
[ ! -e "$work/none.lvl" ] || fail "a refused level was written"
if "$levelgen" --generated 1 2>/dev/null; then fail "a short command line was accepted"; fi
exit 0
