#!/usr/bin/env bash
# Clock jumps and the level being edited. A message box answered slowly is no
# clock jump: after a failed save the editor stays with the level. A suspended
# machine does not take the level being edited away either, in the editor or in
# its test run; elsewhere a clock jump still returns to the splash.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
scratch_root
game="$work/root"
level="$game/Kwix_UserLevel/L0001.LVL"

# A user level of 60 seconds that passes the diagnostics: a sedan to be stolen in
# row 8, whose road leads right to the exit at the row's end.
{
    printf '13\n12\n60\n'
    for ((r = 0; r < 13; ++r)); do
        printf '\n'
        for ((c = 0; c < 12; ++c)); do
            if [ $r -eq 8 ] && [ $c -eq 11 ]; then printf '118 1 '
            elif [ $r -eq 8 ] && [ $c -ge 7 ]; then printf '101 1 '
            else printf '100 0 '; fi
        done
    done
    printf '\n\n500 8 5 1 1\n'
} > "$level"
cp "$level" "$work/original.lvl"
seconds() { sed -n 3p "$level"; }
edit_level() { into_user_levels; press edit; into_editor; }

# ---- 1. Nothing can be written; the player takes five seconds to close the message.
{
    edit_level
    press more
    echo "boxtime 5000"
    press save
    echo "frames 10"
    echo "answer Discard"  # Cancel without its backup: the player lets the change go
    press cancel
    echo "until Menu 400"
} > "$work/slow.txt"
status=0
( trap '' XFSZ; ulimit -f 0; exec "$runner" --root "$game" "$work/slow.txt" ) | cat > "$work/log" || status=$?
[ "$status" -eq 0 ] || fail "runner status $status"
grep -q 'message "error: could not save the level <.*/L0001.LVL> (file too large)."' "$work/log" \
    || fail "no message for the failed save"
grep -q 'state .* -> Splash' "$work/log" && fail "the slow answer was taken for a clock jump"
[ "$(grep -c 'state Editor -> ' "$work/log")" -eq 1 ] || fail "the editor was left before cancel"
grep -q 'state Editor -> MenuEnter$' "$work/log" || fail "cancel did not leave the editor"
cmp "$work/original.lvl" "$level" || fail "the failed save changed the level"

# ---- 2. The machine sleeps five seconds in the editor; the change is saved after.
{
    edit_level
    press more; press more; press more
    echo "suspend 5000"
    echo "frames 10"
    echo "shot $work/editor_after_suspend.png"
    press save
    echo "until Menu 400"
} > "$work/suspend_editor.txt"
"$runner" --root "$game" "$work/suspend_editor.txt" > "$work/log" || fail "runner status $?"
grep -q 'state .* -> Splash' "$work/log" && fail "the editor's level was dropped for the splash"
grep -q 'state Editor -> MenuEnter$' "$work/log" || fail "save did not leave the editor"
[ "$(seconds)" = 63 ] || fail "the editor's change was lost: $(seconds) seconds"

# ---- 3. The machine sleeps during the test run; the run is won and the level saved.
{
    edit_level
    press more
    press test
    echo "until Diagnostics 5"
    echo "frames 1500"
    echo "tap 120 200"
    echo "until Mission 200"
    echo "frames 130"
    echo "tap 120 200"
    echo "until Play 400"
    echo "frames 201"
    echo "suspend 5000"
    echo "frames 10"
    echo "tap 130 192"
    echo "until Editor 1000"
    echo "frames 160"
    press save
    echo "until Menu 400"
} > "$work/suspend_test.txt"
"$runner" --root "$game" "$work/suspend_test.txt" > "$work/log" || fail "runner status $?"
grep -q 'state .* -> Splash' "$work/log" && fail "the test run's level was dropped for the splash"
grep -q 'state Play -> Editor$' "$work/log" || fail "the test run did not return to the editor"
[ "$(seconds)" = 64 ] || fail "the tested change was lost: $(seconds) seconds"

# ---- 4. Elsewhere a clock jump returns to the splash, as after a suspend.
{
    into_menu
    echo "suspend 3000"
    echo "frames 2"
} > "$work/menu.txt"
"$runner" --root "$game" "$work/menu.txt" > "$work/log" || fail "runner status $?"
grep -q 'state Menu -> Splash$' "$work/log" || fail "a clock jump in the menu did not return to the splash"

if [ -n "${VANTREL_KEEP_SHOTS:-}" ]; then mkdir -p "$VANTREL_KEEP_SHOTS"; cp "$work"/*.png "$VANTREL_KEEP_SHOTS/"; fi
echo "slow answers and suspends keep the level being edited"
