#!/usr/bin/env bash
# The level editor played as a player would, in a program directory of its own:
# a level made from scratch (ground, buildings, an exit, a car marked to be stolen
# and turned, a time limit, a building copied with a key held and one dragged off
# the board), failing the diagnostics, fixed, passing them and won in a test run,
# saved in the exact level file format and solved by the solver; then played from
# the main menu's user collection; an edit cancelled into its backup with the
# recorder's sync marks; a new level saved and deleted into its backup; Edit and
# Delete refused on a scrambled level; a save that fails keeps the editor and the
# stored level. Screenshots of the half-built level and of
# the diagnostics report go to ROOT/screenshots.
set -euo pipefail
runner="$1"; root="$2"; solver="$3"
source "$(dirname "$0")/common.sh"
scratch_root
game="$work/root"
levels="$game/Kwix_UserLevel"
shots="$root/screenshots"
mkdir -p "$shots"

drag_cells() { drag $(cell "$1" "$2") $(cell "$3" "$4"); }
# A piece of the palette's item dropped into a cell.
from_palette() { drag 35 300 $(cell "$1" "$2"); }


# The level file the first run makes (level_text).
declare -A made=(
    ["7,7"]="110 0" ["7,8"]="110 0"
    ["8,7"]="101 1" ["8,8"]="101 1" ["8,9"]="101 1" ["8,10"]="101 1" ["8,11"]="118 1"
)

# ---- 1. A new level from scratch, diagnosed, tested, won and saved.
{
    into_user_levels
    press new
    into_editor
    # Road along row 8: one road turned to the right, then three more from the
    # palette, which now lays them that way.
    tap_cell 8 7; press next; press rotate
    from_palette 8 8; from_palette 8 9; from_palette 8 10
    # The exit at the row's end, eighteen items on from asphalt, turned to the right.
    # A press selects the piece it lands on only when it moved in both directions
    # since the last one, so this one is off the row's centre line.
    tap_at 232 190; repeat 18 press next; press rotate
    # A building, a copy of it dragged with a key held, and one dragged off the board.
    tap_cell 7 7; repeat 10 press next
    echo "keydown A"; echo "down $(cell 7 7)"; echo "frames 2"; echo "move 163 160"; echo "frames 2"
    echo "shot $work/dragging_copy.png"
    echo "move $(cell 7 8)"; echo "frames 2"; echo "up"; echo "frames 2"; echo "keyup A"
    echo "down 35 300"; echo "frames 2"; echo "move 120 250"; echo "frames 2"
    echo "shot $work/dragging_from_palette.png"
    echo "move $(cell 9 8)"; echo "frames 2"; echo "up"; echo "frames 2"
    drag $(cell 9 8) 170 300
    # A car on the free cell at the road's start, turned to face the exit.
    tap_cell 8 5; press add; press rotate
    # 60 seconds.
    repeat 10 press more
    echo "frames 20"
    echo "shot $shots/editor_half_built.png"
    echo "shot $work/half_built.png"
    # Not yet marked to be stolen: the diagnostics fail.
    press test
    echo "until Diagnostics 5"
    echo "frames 1500"
    echo "shot $shots/diagnostics.png"
    echo "tap 120 200"
    echo "until Editor 200"
    echo "frames 160"
    echo "shot $work/back_from_diagnostics.png"
    # Marked, they pass; the test run is won and returns to the editor.
    tap_cell 8 5; press steal
    press test
    echo "until Diagnostics 5"
    echo "frames 1500"
    echo "shot $work/diagnostics_passed.png"
    echo "tap 120 200"
    echo "until Mission 200"
    echo "frames 130"
    echo "tap 120 200"
    echo "until Play 400"
    echo "frames 201"
    tap_cell 8 6
    echo "until Editor 1000"
    echo "frames 160"
    echo "shot $work/after_test.png"
    press save
    echo "until Menu 400"
    echo "frames 5"
} > "$work/make.txt"
"$runner" --root "$game" "$work/make.txt" > "$work/log" || fail "runner status $?"
for step in "UserLevels -> Editor" "Editor -> Diagnostics" "Diagnostics -> Editor" "Diagnostics -> Mission" \
            "Mission -> Play" "Play -> Editor" "Editor -> MenuEnter"; do
    grep -q "state $step\$" "$work/log" || fail "no $step"
done
[ "$(grep -c 'state Diagnostics -> Editor$' "$work/log")" -eq 1 ] || fail "the level should fail once"
grep -q 'state Play -> Busted' "$work/log" && fail "the test run was lost"
test -f "$levels/L0001.LVL" || fail "the level was not saved as L0001.LVL: $(ls "$levels")"
level_text made 60 "500 8 5 1 1" > "$work/expected_L0001"
cmp "$work/expected_L0001" "$levels/L0001.LVL" || fail "L0001.LVL differs: $(diff "$work/expected_L0001" "$levels/L0001.LVL")"
# The test copy is the same level.
cmp "$work/expected_L0001" "$game/Kwix/temp.lvl" || fail "the test copy differs"
"$solver" --root "$game" "$levels/L0001.LVL" > "$work/solution" || fail "the solver cannot win the level"
grep -q '^tap ' "$work/solution" || fail "no taps in the solution"
for shot in half_built dragging_copy dragging_from_palette back_from_diagnostics diagnostics_passed after_test; do
    test -s "$work/$shot.png" || fail "no screenshot $shot"
done
test -s "$shots/editor_half_built.png" && test -s "$shots/diagnostics.png" || fail "no screenshots in $shots"

# ---- 2. The saved level in the user collection, played from the main menu.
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
grep -q 'state Play -> Victory$' "$work/log" || fail "the user level was not won from the menu"

# ---- 3. An edit cancelled: the level stays, the change is in the backup. The
# recorder marks the two arrows of the user level screen (which have nowhere to
# go with one level) and the editor's commands 16 to 23 (remove, and a refused
# previous item); Ctrl+Q ends the program without a mark.
{
    into_user_levels
    press later; press earlier
    press edit
    into_editor
    tap_cell 7 7; press remove; press previous
    press cancel
    echo "until Menu 400"
    echo "frames 5"
    echo "quit"
    echo "frames 2"
} > "$work/cancel.txt"
: > "$game/record.rcd"
"$runner" --root "$game" "$work/cancel.txt" > "$work/log" || fail "runner status $?"
mv "$game/record.rcd" "$work/record.rcd"
grep -q 'state Editor -> MenuEnter$' "$work/log" || fail "cancel did not leave the editor"
cmp "$work/expected_L0001" "$levels/L0001.LVL" || fail "cancel changed the level"
declare -A cancelled
for k in "${!made[@]}"; do cancelled[$k]="${made[$k]}"; done
unset 'cancelled[7,7]'
level_text cancelled 60 "500 8 5 1 1" > "$work/expected_cancel"
cmp "$work/expected_cancel" "$game/Kwix/cancel_backup.lvl" || fail "cancel backup differs"
marks=$(od -An -tu4 -v "$work/record.rcd" | tr -s ' ' '\n' | grep -v '^$' | tail -n +2 |
        awk 'NR % 4 == 0 && $1 == 4294967295 { n++ } END { print n + 0 }')
[ "$marks" -eq 4 ] || fail "$marks sync marks recorded, expected 4"

# ---- 4. A new level saved, then deleted: it is gone and its backup is written.
{
    into_user_levels
    press new
    into_editor
    press add
    press save
    echo "until Menu 400"
} > "$work/new.txt"
"$runner" --root "$game" "$work/new.txt" > "$work/log" || fail "runner status $?"
test -f "$levels/L0002.LVL" || fail "the new level was not saved as L0002.LVL"
declare -A empty=()
level_text empty 50 "500 0 0 0 0" > "$work/expected_L0002"
cmp "$work/expected_L0002" "$levels/L0002.LVL" || fail "L0002.LVL differs"
{
    into_user_levels
    press later
    press delete
    echo "until Menu 400"
} > "$work/delete.txt"
"$runner" --root "$game" "$work/delete.txt" > "$work/log" || fail "runner status $?"
grep -q 'state UserLevels -> MenuEnter$' "$work/log" || fail "delete did not lead to the menu"
test ! -e "$levels/L0002.LVL" || fail "L0002.LVL was not deleted"
test -f "$levels/L0001.LVL" || fail "L0001.LVL went too"
cmp "$work/expected_L0002" "$game/Kwix/delete_backup.lvl" || fail "delete backup differs"

# ---- 5. Edit and Delete do nothing on a scrambled level.
cp "$game/Kwix_Level/L0001.LVL" "$levels/L0005.LVL"
{
    into_user_levels
    press later
    press edit
    echo "frames 30"
    press delete
    echo "frames 30"
    echo "shot $work/scrambled.png"
    press back
    echo "until Menu 400"
} > "$work/scrambled.txt"
"$runner" --root "$game" "$work/scrambled.txt" > "$work/log" || fail "runner status $?"
[ "$(grep -c 'state UserLevels -> ' "$work/log")" -eq 1 ] || fail "the user level screen was left more than once"
grep -q 'state UserLevels -> MenuEnter$' "$work/log" || fail "back did not lead to the menu"
cmp "$game/Kwix_Level/L0001.LVL" "$levels/L0005.LVL" || fail "the scrambled level was changed"
cmp "$work/expected_L0002" "$game/Kwix/delete_backup.lvl" || fail "a backup was written for the scrambled level"

# ---- 6. Nothing can be written: saving and testing say so and stay in the
# editor with the level; the stored level is untouched and nothing is left over.
{
    into_user_levels
    press edit
    into_editor
    tap_cell 7 7; press remove
    press save
    echo "frames 5"
    press test
    echo "frames 5"
    echo "answer Discard"  # Cancel without its backup: the player lets the change go
    press cancel
    echo "until Menu 400"
} > "$work/full.txt"
ls "$levels" > "$work/files_before"
# The limit holds for the runner alone: its log goes through a pipe.
status=0
( trap '' XFSZ; ulimit -f 0; exec "$runner" --root "$game" "$work/full.txt" ) | cat > "$work/log" || status=$?
[ "$status" -eq 0 ] || fail "runner status $status"
# A full disk: each message names the file, with the path's separators as the
# system writes them, and the system's reason.
grep -qx "message \"error: could not save the level <$game/Kwix_UserLevel/L0001.LVL> (file too large).\"" "$work/log" \
    || fail "no message for the failed save"
grep -qx "message \"error: could not save the level <$game/Kwix/temp.lvl> (file too large).\"" "$work/log" \
    || fail "no message for the failed test copy"
grep -q 'state Editor -> Diagnostics' "$work/log" && fail "tested without a test copy"
[ "$(grep -c 'state Editor -> ' "$work/log")" -eq 1 ] || fail "the editor was left before cancel"
grep -q 'state Editor -> MenuEnter$' "$work/log" || fail "cancel did not leave the editor"
cmp "$work/expected_L0001" "$levels/L0001.LVL" || fail "the failed save changed the level"
ls "$levels" | cmp - "$work/files_before" || fail "files left over: $(ls "$levels")"

if [ -n "${VANTREL_KEEP_SHOTS:-}" ]; then mkdir -p "$VANTREL_KEEP_SHOTS"; cp "$work"/*.png "$work"/log "$VANTREL_KEEP_SHOTS/"; fi
echo "level made, tested, saved, solved and played; cancel, delete and scrambled levels behave"
