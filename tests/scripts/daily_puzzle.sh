#!/usr/bin/env bash
# The daily puzzle of a fixed date (the runner's --date): the menu names the day
# and says it is not done; played with the solver's taps (vantrel-levelgen
# --daily writes the day's level), it is won, kept under its day and marked
# done. Over midnight: a puzzle started on one day and won after the date has
# changed is the first day's, and the menu then offers the new day's, not done.
# The same date gives the same puzzle on every run. Shots into $VANTREL_SHOTS
# (when set) or the scratch.
set -euo pipefail
runner="$1"; root="$2"; solver="$3"; levelgen="$4"
source "$(dirname "$0")/common.sh"
settings="$work/settings"
shots="${VANTREL_SHOTS:-$work}"
mkdir -p "$shots"
value() { sed -n "s/^Software.Orvantis $1 \([0-9]*\)\$/\1/p" "$settings"; }

day=2026-12-14
"$levelgen" --daily "$day" "$work/daily.lvl" --root "$root" > "$work/which" || fail "levelgen status $?"
"$levelgen" --daily "$day" "$work/again.lvl" --root "$root" > "$work/which2" || fail "levelgen status $?"
cmp -s "$work/daily.lvl" "$work/again.lvl" && cmp -s "$work/which" "$work/which2" || fail "one date, two puzzles"
grep -qE '^grade 3 level [0-9]+$' "$work/which" || fail "a weekday's puzzle: $(cat "$work/which")"
"$levelgen" --daily 2026-12-19 "$work/saturday.lvl" --root "$root" | grep -qE '^grade 4 ' || fail "a Saturday's grade"
if "$levelgen" --daily 2026-02-30 "$work/none.lvl" --root "$root" 2> "$work/err"; then fail "no such day accepted"; fi
[ ! -e "$work/none.lvl" ] || fail "a level written for no day"
mapfile -t taps < <("$solver" --root "$root" "$work/daily.lvl" | grep -E '^(tap|frames) ')
fewest=$("$solver" --root "$root" "$work/daily.lvl" | sed -n 's/.*: \([0-9]*\) taps$/\1/p')

# The daily toggle, the menu before and after the win.
{
    into_menu
    echo "tap 9 55"; echo "frames 5"
    echo "menu"
    echo "shot $shots/menu_daily_not_done.png"
    into_play
    printf '%s\n' "${taps[@]}"
    echo "until Victory 3000"
    echo "frames 130"; echo "tap 120 200"; echo "frames 100"
    echo "until Menu 600"
    echo "frames 40"
    echo "menu"
    echo "shot $shots/menu_daily_done.png"
} > "$work/daily.txt"
"$runner" --root "$root" --settings "$settings" --date "$day" "$work/daily.txt" > "$work/log" ||
    fail "runner status $?"
cp "$work/log" "$work/daily.log"
grep -q '^stars 3$' "$work/log" || fail "not won in the fewest taps"
mapfile -t menus < <(grep '^menu ' "$work/log")
[ "${menus[0]}" = "menu row 'puzzle of $day' level '' best 'today's puzzle: not done yet' stars 0" ] ||
    fail "before: ${menus[0]}"
[[ "${menus[1]}" == "menu row 'puzzle of $day: done!' level '' best 'best "*", $fewest taps' stars 3" ]] ||
    fail "after: ${menus[1]}"
[ "$(value daytaps20261214)" = "$fewest" ] && [ "$(value daystars20261214)" = 3 ] && [ "$(value bdaily)" = 1 ] ||
    fail "not kept: $(cat "$settings")"

# Midnight in the middle of the next day's puzzle: it is the 15th's to the end.
next=2026-12-15
"$levelgen" --daily "$next" "$work/next.lvl" --root "$root" > /dev/null || fail "levelgen status $?"
mapfile -t taps < <("$solver" --root "$root" "$work/next.lvl" | grep -E '^(tap|frames) ')
{
    into_menu
    echo "menu"
    into_play
    echo "date 2026-12-16"
    printf '%s\n' "${taps[@]}"
    echo "until Victory 3000"
    echo "frames 130"; echo "tap 120 200"; echo "frames 100"
    echo "until Menu 600"
    echo "frames 40"
    echo "menu"
} > "$work/midnight.txt"
"$runner" --root "$root" --settings "$settings" --date "$next" "$work/midnight.txt" > "$work/log" ||
    fail "midnight: runner status $?"
cp "$work/log" "$work/midnight.log"
grep -q 'state Play -> Victory$' "$work/log" || fail "midnight: the puzzle started was not won"
[ -n "$(value daytime20261215)" ] || fail "midnight: the 15th's win not kept: $(cat "$settings")"
[ -z "$(value daytime20261216)" ] || fail "midnight: kept under the new day"
[ -n "$(value daytime20261214)" ] || fail "midnight: the 14th's win lost"
mapfile -t menus < <(grep '^menu ' "$work/log")
[ "${menus[0]}" = "menu row 'puzzle of $next' level '' best 'today's puzzle: not done yet' stars 0" ] ||
    fail "midnight before: ${menus[0]}"
[ "${menus[1]}" = "menu row 'puzzle of 2026-12-16' level '' best 'today's puzzle: not done yet' stars 0" ] ||
    fail "midnight after: ${menus[1]}"

# A day that is none is refused.
if "$runner" --root "$root" --date 2026-13-01 "$work/daily.txt" > /dev/null 2>&1; then fail "--date 2026-13-01 accepted"; fi
echo "daily puzzle: $day won in $fewest taps and marked done; the midnight win kept for its day"
