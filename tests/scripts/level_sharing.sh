#!/usr/bin/env bash
# Level codes in the game, through the headless runner: a maker's level shown on
# the user level screen is shared (its code on the runner's clipboard and in a
# box) and imported back as a new user level with the same bytes as the level
# the code decodes to; damaged and cut codes are refused with their reason and
# nothing is stored; --level CODE stores the level once (the same code again
# finds it) and opens it for play, a bad one ends the runner with status 1; a
# level the solver cannot win is imported with a note.
set -euo pipefail
runner="$1"; root="$2"; tool="$3"; solver="$4"
source "$(dirname "$0")/common.sh"
scratch_root
game="$work/root"
users="$game/Kwix_UserLevel"

key() { echo "keydown $1"; echo "frames 1"; echo "keyup $1"; echo "frames 1"; }
share() { tap_at 67 11; }
import() { tap_at 139 11; }
run() {  # script file; the log goes to $work/log
    "$runner" --root "$game" "$@" > "$work/log" 2> "$work/err" || fail "runner status $?: $(cat "$work/err")"
}

# ---- 1. The maker's fifth level (stored scrambled) among the user's levels is
# shared by its button: the code on the clipboard is the tool's, and the box shows
# it in lines that make up the same code.
cp "$root/Kwix_Level/L0005.LVL" "$users/L0001.LVL"
expected="$("$tool" --root "$root" "$root/Kwix_Level/L0005.LVL")"
{ into_user_levels; share; } > "$work/share.txt"
run "$work/share.txt"
code="$(sed -n 's/^clipboard //p' "$work/log")"
[ "$code" = "$expected" ] || fail "the clipboard holds '$code', not the level's code '$expected'"
box="$(grep '^message "The code of level L0001 is on the clipboard:' "$work/log")" || fail "no box with the code"
shown="$(echo "$box" | sed -e 's/^message "[^:]*:\\n\\n//' -e 's/"$//' -e 's/\\n//g')"
[ "$shown" = "$code" ] || fail "the box shows '$shown'"
[ "$(echo "$box" | grep -o '\\n' | wc -l)" -ge 3 ] || fail "the code is not broken over lines: $box"

# ---- 2. Imported back by the I key: a new level L0002, the bytes the code
# decodes to; the screen shows it.
"$tool" --root "$root" --decode "$code" "$work/decoded.lvl" || fail "the tool cannot decode the code"
{ echo "clipboard $code"; into_user_levels; key I; echo "frames 5"; echo "shot $work/imported.png"; } > "$work/import.txt"
run "$work/import.txt"
[ -f "$users/L0002.LVL" ] || fail "no level L0002 imported: $(ls "$users")"
cmp -s "$users/L0002.LVL" "$work/decoded.lvl" || fail "the imported level differs from the decoded one"
! grep -q '^message ' "$work/log" || fail "a box for a level that can be won: $(grep '^message ' "$work/log")"
# The same again is another level of the player's (a copy to change).
run "$work/import.txt"
cmp -s "$users/L0003.LVL" "$work/decoded.lvl" || fail "a second import is not L0003"
rm "$users/L0003.LVL"

# ---- 3. Codes that are not one: the reason in a box, no level stored.
changed="${code:0:20}$([ "${code:20:1}" = A ] && echo B || echo A)${code:21}"
for case in "$changed|This level code is damaged: a character in it is wrong." \
            "${code:0:40}|This level code is cut short." \
            "|There is no level code here."; do
    text="${case%%|*}"; reason="${case#*|}"
    { echo "clipboard $text"; into_user_levels; import; } > "$work/bad.txt"
    run "$work/bad.txt"
    grep -qx "message \"$reason No level was imported.\"" "$work/log" || fail "for '$text': $(grep '^message' "$work/log")"
    [ "$(ls "$users" | wc -l)" -eq 2 ] || fail "a level stored for '$text': $(ls "$users")"
done

# ---- 4. --level CODE on a fresh player's folder: stored as L0001, opened for
# play and won with the solver's taps; the same code again opens it again.
rm -f "$users"/*
"$solver" --root "$game" "$work/decoded.lvl" > "$work/solution" || fail "the solver cannot win it"
{
    echo "until Mission 400"
    echo "frames 130"
    echo "tap 120 200"
    echo "until Play 400"
    echo "frames 201"
    grep -E '^(tap|frames) ' "$work/solution"
    echo "until Victory 1000"
} > "$work/level.txt"
for round in 1 2; do
    run --level "$code" "$work/level.txt"
    grep -q 'state Menu -> Mission$' "$work/log" || fail "round $round: no mission from the menu"
    grep -q 'state Play -> Victory$' "$work/log" || fail "round $round: the level of the code was not won"
    [ "$(ls "$users")" = "L0001.LVL" ] || fail "round $round: the player's levels are $(ls "$users")"
    cmp -s "$users/L0001.LVL" "$work/decoded.lvl" || fail "round $round: the stored level differs"
done

# ---- 5. A bad --level: its reason on standard error, status 1, nothing stored.
status=0
echo "frames 10" > "$work/few.txt"
"$runner" --root "$game" --level "${code:0:40}" "$work/few.txt" > "$work/log" 2> "$work/err" || status=$?
[ "$status" -eq 1 ] || fail "status $status for a cut code"
[ "$(cat "$work/err")" = "--level: This level code is cut short. No level was imported." ] || fail "said: $(cat "$work/err")"
[ "$(ls "$users")" = "L0001.LVL" ] || fail "the player's levels are $(ls "$users") after a cut code"

# ---- 6. A level the solver cannot win (its sedan faces a wall) is imported all
# the same, with a note.
declare -A walled=(["8,11"]="118 1" ["8,9"]="112 0")
level_text walled 30 "500 8 4 1 1" > "$work/walled.lvl"
walled_code="$("$tool" --root "$root" "$work/walled.lvl")" || fail "no code for the walled level"
{ echo "clipboard $walled_code"; into_user_levels; import; } > "$work/walled.txt"
run "$work/walled.txt"
grep -qx 'message "Level L0002 was imported, but the solver finds no way to win this level."' "$work/log" ||
    fail "no note: $(grep '^message' "$work/log")"
cmp -s "$users/L0002.LVL" "$work/walled.lvl" || fail "the walled level was not stored as it was"
echo "ok"
