#!/usr/bin/env bash
# Where the player's levels are read, saved and deleted, played end to end: a
# level file whose name holds backslashes and dots ("..\..\outside\victim.lvl", a
# name Linux allows) is read, saved over and deleted in its own folder only;
# folders linked into the user level folder from outside it (one of them the
# root of the file system) are neither listed nor touched; a program directory
# far deeper than 259 characters starts and plays; a level that cannot be saved
# is named by its path as the system writes it, with the system's reason.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
game="$work/root"
levels="$game/Kwix_UserLevel"
fresh_root() { rm -rf "$game"; scratch_root; }
# Every run has a time limit: a listing that wanders through the whole file
# system fails the test instead of holding it up.
run() {  # script file, program directory
    local status=0
    timeout -k 10 60 "$runner" --root "${2:-$game}" "$1" > "$work/log" 2> "$work/err" || status=$?
    [ $status -eq 124 ] || [ $status -eq 137 ] && fail "$1: the game took more than a minute"
    [ $status -eq 0 ] || fail "$1: runner status $status"
    [ ! -s "$work/err" ] || fail "$1: errors: $(cat "$work/err")"
    [ "$(tail -n 1 "$work/log")" = "exit" ] || fail "$1: the game did not end with Ctrl+Q"
}
no_messages() { ! grep '^message ' "$work/log" || fail "$1: a message"; }
inode() { stat -c %i "$1"; }
finish() { echo "until Menu 400"; echo "frames 2"; echo "quit"; echo "frames 3"; }

# ---- 1. A name that reads like a way out of the folder. The level in the folder
# is a road with the car at column 2; the file the name would lead to, beside the
# program directory, another level (column 5).
fresh_root
hostile='..\..\outside\victim.lvl'
mkdir -p "$work/outside"
road_level 60 2 > "$levels/$hostile"
road_level 90 5 > "$work/outside/victim.lvl"
cp "$levels/$hostile" "$work/inside_before"
cp "$work/outside/victim.lvl" "$work/outside_before"
outside_inode=$(inode "$work/outside/victim.lvl")
inside_inode=$(inode "$levels/$hostile")
{ into_user_levels; echo "shot $work/hostile_name.png"; press edit; into_editor; press save; finish; } > "$work/save.txt"
run "$work/save.txt"
no_messages "the editor's save"
grep -q 'state Editor -> MenuEnter$' "$work/log" || fail "the level was not saved"
[ "$(inode "$levels/$hostile")" != "$inside_inode" ] || fail "the save did not write the level in its folder"
cmp -s "$levels/$hostile" "$work/inside_before" || fail "the level saved is not the one in the folder"
[ "$(inode "$work/outside/victim.lvl")" = "$outside_inode" ] || fail "the save wrote outside the folder"
cmp -s "$work/outside/victim.lvl" "$work/outside_before" || fail "the file outside the folder changed"

{ into_user_levels; press delete; finish; } > "$work/delete.txt"
run "$work/delete.txt"
no_messages "Delete"
[ ! -e "$levels/$hostile" ] || fail "Delete left the level in the folder"
cmp -s "$work/outside/victim.lvl" "$work/outside_before" || fail "Delete touched the file outside the folder"
# The backup of a deleted level is the level that was read: the one in the folder.
cmp -s "$game/Kwix/delete_backup.lvl" "$work/inside_before" || fail "the level read was not the one in the folder"

# ---- 2. Folders linked into the user level folder: one elsewhere with a level of
# its own, and the root of the file system. Only the folder's own level is listed:
# Delete removes it, and on a second visit the screen shows no level, so Delete
# finds nothing to remove there.
fresh_root
mkdir -p "$work/elsewhere"
road_level 60 4 > "$work/elsewhere/L0000.lvl"
cp "$work/elsewhere/L0000.lvl" "$work/elsewhere_before"
ln -s "$work/elsewhere" "$levels/linked"
ln -s / "$levels/everything"
road_level 60 3 > "$levels/L0001.LVL"
{ into_user_levels; press delete; echo "until Menu 400"; echo "frames 2"
  echo "tap 120 31"; echo "until UserLevels 5"; echo "frames 160"; press delete; echo "frames 30"; press back
  finish; } > "$work/linked.txt"
run "$work/linked.txt"
no_messages "linked folders"
[ "$(grep -c 'state UserLevels -> MenuEnter$' "$work/log")" = 2 ] || fail "the user levels were not left twice"
[ ! -e "$levels/L0001.LVL" ] || fail "the folder's own level was not deleted"
cmp -s "$work/elsewhere/L0000.lvl" "$work/elsewhere_before" || fail "a level in a linked folder was deleted"
test -L "$levels/linked" && test -L "$levels/everything" || fail "a link was removed"

# ---- 3. A program directory of over 300 characters (its brick files' paths were
# once cut at 259) plays as any other.
long_a="$(printf 'a%.0s' {1..150})"; long_b="$(printf 'b%.0s' {1..150})"
deep="$work/$long_a/$long_b/vantrel with spaces"
mkdir -p "$deep/Kwix_UserLevel"
cp -r "$root/Kwix" "$root/Kwix_Level" "$deep/"
[ ${#deep} -gt 300 ] || fail "the deep program directory is only ${#deep} characters"
{ into_menu; into_play; echo "frames 30"; echo "quit"; echo "frames 3"; } > "$work/deep.txt"
run "$work/deep.txt" "$deep"
no_messages "a deep program directory"
grep -q 'state Mission -> Play$' "$work/log" || fail "a deep program directory: not played"

# ---- 4. A level that cannot be saved: the message names the file as the system
# writes its path, and says why.
fresh_root
rm -rf "$levels"
: > "$levels"   # a file where the user level folder should be
{ into_user_levels; press new; into_editor; press add; press save; echo "frames 30"; echo "answer Discard"
  echo "quit"; echo "frames 3"; } > "$work/unsaved.txt"
run "$work/unsaved.txt"
grep -qxF "message \"error: could not save the level <$levels/L0001.LVL> (not a directory).\"" "$work/log" \
    || fail "no message naming the level and the reason: $(grep '^message' "$work/log")"
grep -q 'state Editor -> ' "$work/log" && fail "the editor was left without the level saved"
if [ "$(id -u)" != 0 ]; then
    # A folder the player may not write (permissions do not bind the superuser).
    fresh_root
    chmod 555 "$levels"
    run "$work/unsaved.txt"
    chmod 755 "$levels"
    grep -qxF "message \"error: could not save the level <$levels/L0001.LVL> (permission denied).\"" "$work/log" \
        || fail "no message for a folder that may not be written: $(grep '^message' "$work/log")"
fi

echo "level names stay in their folder, linked folders are left alone, deep directories play, failed saves say why"
