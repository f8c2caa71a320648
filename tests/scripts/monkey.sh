#!/usr/bin/env bash
# A short monkey run: random play from a fixed seed ends cleanly, counts every
# pass, gets from the splash into the menu and into play, and repeats itself
# exactly with the same seed.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
# The monkey saves, tests and deletes levels: give it a program directory of its own.
scratch_root
root="$work/root"
frames=6000
"$runner" --root "$root" --monkey 7 "$frames" > "$work/log" 2> "$work/err" || fail "runner status $?"
[ ! -s "$work/err" ] || fail "errors: $(cat "$work/err")"
grep -q "^monkey seed 7 frames $frames games [0-9]*\$" "$work/log" || fail "no summary of $frames frames"
for state in Menu Mission Play; do
    grep -q "^state $state [1-9]" "$work/log" || fail "never reached $state"
done
grep -q "^memory after the first minute [0-9]* kB, at the end [0-9]* kB" "$work/log" || fail "no memory figures"
"$runner" --root "$root" --monkey 7 "$frames" > "$work/again" 2>&1 || fail "second run status $?"
# The memory figures may differ between runs; the play may not.
diff <(grep -v '^memory' "$work/log") <(grep -v '^memory' "$work/again") > /dev/null || fail "the same seed played differently"
"$runner" --root "$root" --monkey 7 2>/dev/null && fail "a monkey without a frame count was accepted"
# A game that cannot start leaves the monkey nothing to play: an error, not a summary.
mkdir -p "$work/empty"
"$runner" --root "$work/empty" --monkey 7 100 > "$work/none" 2> "$work/none_err" && fail "a monkey without a game succeeded"
grep -q '^monkey: the game did not start$' "$work/none_err" || fail "no reason given: $(cat "$work/none_err")"
grep -q '^message "could not load fonts"$' "$work/none_err" || fail "the game's message is not passed on"
grep -q '^monkey seed' "$work/none" && fail "a summary of no play"
cat "$work/log"
