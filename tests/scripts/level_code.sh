#!/usr/bin/env bash
# vantrel-code end to end: every maker's level gets a code of the alphabet, each
# code decodes to a level file whose code is the same and that decodes to the same
# bytes again; a decoded maker's level is played and won in the game as a user
# level; a user's level file comes back byte for byte; a level that cannot be
# won is still written, with a note; a code that is not one is refused with the
# reason, exit status 1 and no file; a file that is no level is named while the
# other codes are printed.
set -euo pipefail
tool="$1"; root="$2"; runner="$3"; solver="$4"
source "$(dirname "$0")/common.sh"
scratch_root
game="$work/root"
mkdir -p "$work/decoded"

# ---- 1. The maker's levels: one code a line, each of the alphabet, all different.
"$tool" --root "$root" "$root"/Kwix_Level/L*.LVL > "$work/codes" 2> "$work/err" || fail "vantrel-code status $?: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "errors: $(cat "$work/err")"
[ "$(wc -l < "$work/codes")" -eq 60 ] || fail "$(wc -l < "$work/codes") codes for 60 levels"
! grep -qv '^[A-Za-z0-9_-]\+$' "$work/codes" || fail "a code outside the alphabet: $(grep -v '^[A-Za-z0-9_-]\+$' "$work/codes" | head -1)"
[ "$(sort -u "$work/codes" | wc -l)" -eq 60 ] || fail "two levels with the same code"

# ---- 2. Each code decodes to a level whose code is the same (the same numbers),
# and that code decodes to the same bytes again; every maker's level can be won,
# so no note is written.
n=0
while read -r code; do
    n=$((n + 1))
    out="$work/decoded/L$(printf %04d "$n").LVL"
    "$tool" --root "$root" --decode "$code" "$out" 2> "$work/err" || fail "level $n: status $?: $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "level $n: $(cat "$work/err")"
    again="$("$tool" --root "$root" "$out")" || fail "level $n: the decoded level has no code"
    [ "$again" = "$code" ] || fail "level $n: the decoded level's code differs"
    "$tool" --root "$root" --decode "$again" "$work/again.lvl" || fail "level $n: status $? the second time"
    cmp -s "$out" "$work/again.lvl" || fail "level $n: decoded twice, two different files"
done < "$work/codes"

# ---- 3. A decoded maker's level (the fifth) is a user level the game plays and
# the solver's taps win.
cp "$work/decoded/L0005.LVL" "$game/Kwix_UserLevel/L0001.LVL"
"$solver" --root "$game" "$game/Kwix_UserLevel/L0001.LVL" > "$work/solution" || fail "the solver cannot win it"
{
    into_user_menu
    echo "tap 60 290"
    echo "until Mission 5"
    echo "frames 130"
    echo "tap 120 200"
    echo "until Play 400"
    echo "frames 201"
    grep -E '^(tap|frames) ' "$work/solution"
    echo "until Victory 1000"
} > "$work/play.txt"
"$runner" --root "$game" "$work/play.txt" > "$work/log" || fail "runner status $?"
grep -q 'state Play -> Victory$' "$work/log" || fail "the decoded level was not won"

# ---- 4. A user's level file (in the writer's own format) comes back byte for byte.
road_level 45 3 > "$work/road.lvl"
code="$("$tool" --root "$root" "$work/road.lvl")" || fail "no code for the road level"
"$tool" --root "$root" --decode "$code" "$work/road_back.lvl" || fail "status $? decoding the road level"
cmp "$work/road.lvl" "$work/road_back.lvl" || fail "the road level came back different"

# ---- 5. A level the solver cannot win (its sedan faces a wall) is still written,
# with a note.
declare -A walled=(["8,11"]="118 1" ["8,9"]="112 0")
level_text walled 30 "500 8 4 1 1" > "$work/walled.lvl"
code="$("$tool" --root "$root" "$work/walled.lvl")" || fail "no code for the walled level"
"$tool" --root "$root" --decode "$code" "$work/walled_back.lvl" 2> "$work/err" || fail "status $? for a walled level"
cmp -s "$work/walled.lvl" "$work/walled_back.lvl" || fail "the walled level came back different"
grep -q 'walled_back.lvl: the solver finds no way to win this level$' "$work/err" || fail "no note: $(cat "$work/err")"

# ---- 6. Codes that are not one: the reason on standard error, status 1, no file.
first="$(head -1 "$work/codes")"
changed="${first:0:20}$([ "${first:20:1}" = A ] && echo B || echo A)${first:21}"
refused() {  # code, reason
    local status=0
    "$tool" --root "$root" --decode "$1" "$work/refused.lvl" > "$work/out" 2> "$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "status $status for '$1'"
    [ "$(cat "$work/err")" = "$2" ] || fail "for '$1': $(cat "$work/err")"
    [ ! -e "$work/refused.lvl" ] || fail "a file written for '$1'"
}
refused "${first:0:40}" "This level code is cut short."
refused "$changed" "This level code is damaged: a character in it is wrong."
refused "${first}A" "This level code is too long: something was added to it."
refused "${first:0:30}!${first:30}" 'This is not a level code: it has "!" in it.'
refused "" "There is no level code here."
# What a chat does to a code is forgiven: a link around it, its lines broken.
"$tool" --root "$root" --decode "https://vantrel.example/#level=${first:0:50}
${first:50}" "$work/linked.lvl" || fail "status $? for a code in a link"
cmp -s "$work/linked.lvl" "$work/decoded/L0001.LVL" || fail "the code in a link gave another level"

# ---- 7. A file that is no level is named, with status 1; the other codes are printed.
: > "$work/empty.lvl"
status=0
"$tool" --root "$root" "$root/Kwix_Level/L0001.LVL" "$work/empty.lvl" "$root/Kwix_Level/L0002.LVL" \
    > "$work/out" 2> "$work/err" || status=$?
[ "$status" -eq 1 ] || fail "status $status with an empty level file"
[ "$(cat "$work/out")" = "$(head -2 "$work/codes")" ] || fail "the other codes: $(cat "$work/out")"
grep -q "empty.lvl: cannot read the level$" "$work/err" || fail "the empty file not named: $(cat "$work/err")"

# ---- 8. Command lines that cannot be read: the usage, status 2.
for args in "" "--decode" "--decode $first" "--decode $first a.lvl b.lvl" "--frobnicate x.lvl"; do
    status=0
    # shellcheck disable=SC2086
    "$tool" --root "$root" $args > /dev/null 2> "$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "status $status for '$args'"
    grep -q '^usage: vantrel-code' "$work/err" || fail "no usage for '$args'"
done
echo "ok"
