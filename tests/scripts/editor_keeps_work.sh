#!/usr/bin/env bash
# The editor keeps what the player builds and stores, where an installation is not
# as shipped or a press lands on the board's edge: empty user levels (as the setup
# library leaves them) are edited on a whole board and saved under their own
# names; Save makes a missing user level folder; a press on the palette square's
# top row takes from the palette and one on the board's bottom pixel row picks
# nothing up; Delete keeps a level whose backup cannot be written, and says so.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
scratch_root
game="$work/root"
levels="$game/Kwix_UserLevel"
run() {
    "$runner" --root "$game" "$1" > "$work/log" 2> "$work/err" || fail "$1: runner status $?"
    [ ! -s "$work/err" ] || fail "$1: errors: $(cat "$work/err")"
}
no_messages() { ! grep '^message ' "$work/log" || fail "$1: a message"; }

# ---- 1. The three empty levels of a removal that kept nothing: the first is edited
# (a road, a car on it) and saved as a whole level into its own file.
: > "$levels/L0001.lvl"; : > "$levels/L0002.lvl"; : > "$levels/L0003.lvl"
{
    into_user_levels
    press edit
    into_editor
    tap_cell 8 7; press next; press add
    echo "frames 20"
    echo "shot $work/empty_level.png"
    press save
    echo "until Menu 400"
} > "$work/empty.txt"
run "$work/empty.txt"
no_messages "an empty level"
declare -A built=(["8,7"]="101 0")
level_text built 50 "500 8 7 0 0" > "$work/expected_empty"
cmp "$work/expected_empty" "$levels/L0001.lvl" || fail "the work on an empty level was lost: $(head -c 60 "$levels/L0001.lvl")"
[ "$(ls "$levels" | tr '\n' ' ')" = "L0001.lvl L0002.lvl L0003.lvl " ] || fail "saved elsewhere: $(ls "$levels")"

# ---- 2. No user level folder at all: Save makes it.
rm -rf "$levels"
{
    into_user_levels
    press new
    into_editor
    press add
    press save
    echo "until Menu 400"
} > "$work/no_folder.txt"
run "$work/no_folder.txt"
no_messages "no user level folder"
declare -A blank=()
level_text blank 50 "500 0 0 0 0" > "$work/expected_new"
cmp "$work/expected_new" "$levels/L0001.LVL" || fail "the new level was not saved into a new folder"

# ---- 3. With the car on the top-left cell under the cursor: a press on the
# palette square's top row drags a new car from the palette; a press on the
# board's bottom pixel row, dragged off the board, leaves every piece alone.
{
    into_user_levels
    press edit
    into_editor
    drag 35 281 $(cell 5 5)
    echo "frames 20"
    echo "shot $work/palette_top_row.png"
    drag 100 281 100 319
    echo "frames 20"
    echo "shot $work/board_bottom_row.png"
    press save
    echo "until Menu 400"
} > "$work/edges.txt"
run "$work/edges.txt"
no_messages "the board's edges"
level_text blank 50 "500 0 0 0 0" "500 5 5 0 0" > "$work/expected_edges"
cmp "$work/expected_edges" "$levels/L0001.LVL" \
    || fail "a press on the edges moved the wrong piece: $(diff "$work/expected_edges" "$levels/L0001.LVL")"

# ---- 4. A folder where the delete backup should be written: the level stays, the
# player is told, and the user level screen stays open.
mkdir "$game/Kwix/delete_backup.lvl"
cp "$levels/L0001.LVL" "$work/before_delete"
{
    into_user_levels
    press delete
    echo "frames 30"
} > "$work/delete.txt"
run "$work/delete.txt"
grep -qF "message \"error: could not save the backup <$game/Kwix/delete_backup.lvl> (is a directory). The level was not deleted.\"" \
    "$work/log" || fail "no message for the backup that could not be written"
cmp "$work/before_delete" "$levels/L0001.LVL" || fail "the level was deleted without a backup"
grep -q 'state UserLevels -> ' "$work/log" && fail "the user level screen was left"
test -d "$game/Kwix/delete_backup.lvl" || fail "the folder in the backup's place went away"

if [ -n "${VANTREL_KEEP_SHOTS:-}" ]; then mkdir -p "$VANTREL_KEEP_SHOTS"; cp "$work"/*.png "$work"/log "$VANTREL_KEEP_SHOTS/"; fi
echo "empty levels, a missing folder, the board's edges and a backup that cannot be written keep the player's work"
