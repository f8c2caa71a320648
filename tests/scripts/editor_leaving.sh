#!/usr/bin/env bash
# Leaving the editor never loses the player's work without a word. Cancel with a
# folder where its backup should be written asks first (Go back keeps the edit in
# the editor, Save stores it). Ctrl+Q with changes asks: Go back stays, Save
# stores the level, Discard leaves it in the cancel backup; without changes
# nothing is asked. Leaving with no time to ask
# (the runner's `leave`, as a closed page) keeps the work in the recovery file,
# also from a test run, and the next start offers it: Later keeps it, Discard
# moves it to the cancel backup, Edit opens it in the editor under its own name.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
scratch_root
game="$work/root"
levels="$game/Kwix_UserLevel"
recovery="$game/Kwix/recovery.lvl"
run() {  # what, script
    "$runner" --root "$game" "$2" > "$work/log" 2> "$work/err" || fail "$1: runner status $?"
    [ ! -s "$work/err" ] || fail "$1: errors: $(cat "$work/err")"
}
# A fresh empty level 1, and the editor opened on it with a road and a car added.
fresh() { rm -f "$game"/Kwix/*.lvl "$game"/Kwix/recovery.txt; : > "$levels/L0001.lvl"; }
edited() { into_user_levels; press edit; into_editor; tap_cell 8 7; press next; press add; echo "frames 10"; }
declare -A built=(["8,7"]="101 0")
level_text built 50 "500 8 7 0 0" > "$work/edited"
untouched() { [ ! -s "$levels/L0001.lvl" ] || fail "$1: the level file changed"; }
question_asked() { grep -q '^question "Your level L0001 has changes that are not saved' "$work/log" || fail "$1: not asked"; }

# ---- 1. Cancel whose backup cannot be written asks: Go back stays in the editor
# with the edit, Save stores it and leaves.
fresh
mkdir "$game/Kwix/cancel_backup.lvl"
{ edited; press cancel; echo "frames 30"; echo "shot $work/cancel_refused.png"; echo "answer Save"; press cancel
  echo "until Menu 400"; } > "$work/script.txt"
run "cancel without a backup" "$work/script.txt"
[ "$(grep -Ec '^question "error: could not save the backup <[^>]*cancel_backup\.lvl' "$work/log")" -eq 2 ] \
    || fail "Cancel without its backup did not ask"
[ "$(grep '^answer ' "$work/log" | tr '\n' ' ')" = "answer Go back answer Save " ] || fail "answers: $(grep '^answer ' "$work/log")"
[ "$(grep -c 'state Editor -> MenuEnter$' "$work/log")" -eq 1 ] || fail "cancel left the editor without its backup"
cmp "$work/edited" "$levels/L0001.lvl" || fail "the edit was lost after the refused cancel"
rmdir "$game/Kwix/cancel_backup.lvl"

# ---- 2. Ctrl+Q with changes: Go back, then Save.
fresh
{ edited; echo "answer Go back"; echo "quit"; echo "frames 30"; echo "answer Save"; echo "quit"; echo "frames 5"; } \
    > "$work/script.txt"
run "quit and save" "$work/script.txt"
question_asked "quit with changes"
[ "$(grep -c '^answer ' "$work/log")" -eq 2 ] || fail "not asked twice: $(grep '^answer ' "$work/log")"
grep -q '^exit$' "$work/log" || fail "the game did not end after Save"
[ "$(grep -c '^exit$' "$work/log")" -eq 1 ] && [ "$(tail -1 "$work/log")" = exit ] || fail "Go back ended the game"
cmp "$work/edited" "$levels/L0001.lvl" || fail "Save did not store the level"

# ---- 3. Ctrl+Q with changes, Discard: the level stays as it was, the work is
# in the cancel backup. Without changes: no question.
fresh
{ edited; echo "answer Discard"; echo "quit"; echo "frames 5"; } > "$work/script.txt"
run "quit and discard" "$work/script.txt"
question_asked "quit with changes"
untouched "Discard"
cmp "$work/edited" "$game/Kwix/cancel_backup.lvl" || fail "Discard left no backup"
{ into_user_levels; press edit; into_editor; echo "quit"; echo "frames 5"; } > "$work/script.txt"
run "quit without changes" "$work/script.txt"
grep -q '^question ' "$work/log" && fail "asked without changes"
grep -q '^exit$' "$work/log" || fail "the game did not end without changes"

# ---- 4. No time to ask: the work is kept; the next start offers it. Later keeps
# it, Discard moves it to the cancel backup.
fresh
{ edited; echo "leave"; } > "$work/script.txt"
run "leave" "$work/script.txt"
grep -q '^question ' "$work/log" && fail "asked with no time to ask"
untouched "leave"
cmp "$work/edited" "$recovery" || fail "no recovery file after leaving"
[ "$(cat "$game/Kwix/recovery.txt")" = L0001.lvl ] || fail "the recovery does not name its level"
offer='^question "The game ended while you were building L0001. Your work was kept'
{ into_menu; echo "frames 5"; } > "$work/later.txt"
run "later" "$work/later.txt"
grep -Eq "$offer" "$work/log" || fail "the recovery was not offered"
cmp "$work/edited" "$recovery" || fail "Later did not keep the recovery"
{ echo "answer Discard"; into_menu; echo "frames 5"; } > "$work/discard.txt"
run "discard the recovery" "$work/discard.txt"
[ ! -e "$recovery" ] || fail "Discard kept the recovery"
cmp "$work/edited" "$game/Kwix/cancel_backup.lvl" || fail "the discarded recovery is not in the cancel backup"
run "after the discard" "$work/later.txt"
grep -q '^question ' "$work/log" && fail "a discarded recovery was offered again"

# ---- 5. Leaving during a test run keeps the level as it was tested; Edit at the
# next start opens it in the editor under its own name, and Save stores it there.
fresh
{ edited; press steal; press test; echo "until Diagnostics 5"; echo "frames 60"; echo "leave"; } > "$work/script.txt"
run "leave while testing" "$work/script.txt"
level_text built 50 "500 8 7 0 1" > "$work/tested"
cmp "$work/tested" "$recovery" || fail "the recovery is not the level as tested"
{ echo "answer Edit"; into_menu; into_editor; echo "shot $work/recovered.png"; press save; echo "until Menu 400"; } \
    > "$work/script.txt"
run "edit the recovery" "$work/script.txt"
grep -q 'state Menu -> Editor$' "$work/log" || fail "Edit did not open the editor"
cmp "$work/tested" "$levels/L0001.lvl" || fail "the recovered work was not saved under its own name"
[ ! -e "$recovery" ] || fail "the recovery stayed after it was saved"

if [ -n "${VANTREL_KEEP_SHOTS:-}" ]; then mkdir -p "$VANTREL_KEEP_SHOTS"; cp "$work"/*.png "$VANTREL_KEEP_SHOTS/"; fi
echo "the editor's work is kept, asked for, or offered again: never lost without a word"
