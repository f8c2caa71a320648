#!/usr/bin/env bash
# Hostile things where the game's files should be: a FIFO or a link to /dev/zero
# in place of a level, an item pack, the music or a picture; folders of levels
# whose links lead back to themselves; pictures of its own in the folder the game
# is started from; temporaries of saves that were killed half-way; a damaged item
# pack. Every run has a time limit: a game that hangs fails the test instead of
# blocking it.
set -euo pipefail
# Absolute: some runs start in other folders.
runner="$(realpath "$1")"; root="$(realpath "$2")"
source "$(dirname "$0")/common.sh"
game="$work/root"
fresh_root() { rm -rf "$game"; scratch_root; }

# Runs the game on a script with a time limit; the exit status is kept in $status.
# Without --root the runner would look beside itself, so it is always given.
run() {  # name, script file, further runner options...
    local name="$1" script="$2"; shift 2
    status=0
    timeout -k 10 120 "$runner" --root "$game" "$@" "$script" > "$work/log" 2> "$work/err" || status=$?
    if [ $status -eq 124 ] || [ $status -eq 137 ]; then fail "$name: the game hung"; fi
}
expect_clean_exit() {  # name
    [ $status -eq 0 ] || fail "$1: runner status $status"
    [ ! -s "$work/err" ] || fail "$1: errors: $(cat "$work/err")"
    [ "$(tail -n 1 "$work/log")" = "exit" ] || fail "$1: the game did not end with Ctrl+Q"
}
# Puts a FIFO or a link to /dev/zero at the path.
put_hostile() {  # kind, path
    rm -rf "$2"
    case "$1" in
    fifo) mkfifo "$2" ;;
    zero) ln -s /dev/zero "$2" ;;
    esac
}
hostile_kinds=(fifo zero)

{ into_menu; echo "quit"; echo "frames 3"; } > "$work/menu.txt"
{ into_menu; into_play; echo "frames 30"; echo "quit"; echo "frames 3"; } > "$work/play.txt"

# A level that is no file: played as an unreadable level is, from the maker's
# collection, and as a user level opened in the editor and saved, which puts a
# file in its place.
for kind in "${hostile_kinds[@]}"; do
    fresh_root
    put_hostile $kind "$game/Kwix_Level/L0001.LVL"
    run "$kind maker level" "$work/play.txt"
    expect_clean_exit "$kind maker level"
    grep -q 'state Mission -> Play$' "$work/log" || fail "$kind maker level: not played"
    grep -q '^message ' "$work/log" && fail "$kind maker level: $(grep '^message ' "$work/log")"

    put_hostile $kind "$game/Kwix_UserLevel/L0001.LVL"
    { into_user_levels; press edit; into_editor; press save; echo "until Menu 400"; echo "frames 2"
      echo "quit"; echo "frames 3"; } > "$work/edit.txt"
    run "$kind user level" "$work/edit.txt"
    expect_clean_exit "$kind user level"
    grep -q 'state Editor -> MenuEnter$' "$work/log" || fail "$kind user level: not saved from the editor"
    test -f "$game/Kwix_UserLevel/L0001.LVL" && [ ! -L "$game/Kwix_UserLevel/L0001.LVL" ] \
        || fail "$kind user level: the save did not put a level file in its place"
done

# An item pack, a picture or a brick that is no file stops the start-up with the
# loaders' messages, naming the file; the music that is no file is not played.
for kind in "${hostile_kinds[@]}"; do
    fresh_root
    put_hostile $kind "$game/Kwix_Level/extra.pck"
    run "$kind pack" "$work/menu.txt"
    grep -qF "message \"could not load bricks <$game/Kwix_Level/extra.pck>\"" "$work/log" \
        || fail "$kind pack: the pack is not named"
    [ "$(tail -n 1 "$work/log")" = "exit" ] || fail "$kind pack: the game started"

    fresh_root
    put_hostile $kind "$game/Kwix/level.jpg"
    run "$kind picture" "$work/menu.txt"
    grep -qF "message \"error: cannot load file <$game/Kwix/level.jpg>. Please re-install the product.\"" \
        "$work/log" || fail "$kind picture: no message for the picture"
    [ "$(tail -n 1 "$work/log")" = "exit" ] || fail "$kind picture: the game started"

    fresh_root
    put_hostile $kind "$game/Kwix_Level/sedan1.bmp"
    run "$kind brick" "$work/menu.txt"
    grep -qF "message \"Could not load brick image <$game/Kwix_Level/sedan1.bmp>\"" "$work/log" \
        || fail "$kind brick: no message for the brick"
    [ "$(tail -n 1 "$work/log")" = "exit" ] || fail "$kind brick: the game started"

    fresh_root
    put_hostile $kind "$game/Kwix/001.mod"
    run "$kind music" "$work/play.txt"
    expect_clean_exit "$kind music"
    grep -q '^music ' "$work/log" && fail "$kind music: played"
    grep -q 'state Mission -> Play$' "$work/log" || fail "$kind music: not played without music"
    grep -q '^message ' "$work/log" && fail "$kind music: $(grep '^message ' "$work/log")"
done

# A damaged item pack (no bricks at all) is named by the start-up's message.
fresh_root
printf 'broken background 1\n' > "$game/Kwix_Level/broken.pck"
run "damaged pack" "$work/menu.txt"
grep -qF "message \"could not load bricks <$game/Kwix_Level/broken.pck>\"" "$work/log" \
    || fail "damaged pack: the pack is not named"

# Level folders whose links lead back to themselves, twice each, and the maker's
# levels in a folder elsewhere reached by a link (with a link back): every folder
# is listed once, so the game starts at once and plays level 1 as it does from an
# ordinary folder.
fresh_root
{ into_menu; into_play; echo "shot $work/level1.png"; echo "quit"; echo "frames 3"; } > "$work/level1.txt"
run "ordinary folders" "$work/level1.txt"
expect_clean_exit "ordinary folders"
mv "$work/level1.png" "$work/level1_ordinary.png"
mkdir -p "$work/elsewhere"
mv "$game/Kwix_Level"/*.LVL "$work/elsewhere/"
ln -s "$work/elsewhere" "$game/Kwix_Level/levels"
ln -s "$game/Kwix_Level" "$work/elsewhere/back"
cp "$work/elsewhere/L0001.LVL" "$work/elsewhere/L0002.LVL" "$game/Kwix_UserLevel/"
for folder in Kwix_Level Kwix_UserLevel; do
    ln -s . "$game/$folder/again"
    ln -s "$game/$folder" "$game/$folder/self"
done
run "looping links" "$work/level1.txt"
expect_clean_exit "looping links"
cmp -s "$work/level1.png" "$work/level1_ordinary.png" || fail "looping links: level 1 is not the same"
# The two user levels are listed once each: the second is also the last.
{ into_user_levels; press later; echo "frames 30"; echo "shot $work/second.png"
  press later; echo "frames 30"; echo "shot $work/last.png"; echo "quit"; echo "frames 3"; } > "$work/user.txt"
run "looping user levels" "$work/user.txt"
expect_clean_exit "looping user levels"
grep -q 'state Menu -> UserLevels$' "$work/log" || fail "looping links: no user level screen"
cmp -s "$work/second.png" "$work/last.png" || fail "looping links: a user level is listed more than once"

# Pictures in the folder the game is started from are not the game's: its menu
# looks the same started from a folder with a menu picture of its own.
fresh_root
{ into_menu; echo "shot $work/menu.png"; echo "quit"; echo "frames 3"; } > "$work/menushot.txt"
decoy="$work/decoy"
mkdir -p "$decoy/Kwix"
cp "$root/Kwix/lost.png" "$decoy/Kwix/level.jpg"
cp "$root/Kwix/lost.png" "$decoy/Kwix/atires.png"
cd "$work"
run "neutral folder" "$work/menushot.txt"
expect_clean_exit "neutral folder"
mv "$work/menu.png" "$work/menu_neutral.png"
cd "$decoy"
run "decoy folder" "$work/menushot.txt"
expect_clean_exit "decoy folder"
cd "$work"
cmp -s "$work/menu.png" "$work/menu_neutral.png" || fail "the menu shows pictures of the folder it was started from"
# A program directory named relative to the current folder is the same directory.
rm "$work/menu.png"
run "relative root" "$work/menushot.txt" --root root
expect_clean_exit "relative root"
cmp -s "$work/menu.png" "$work/menu_neutral.png" || fail "relative root: the menu is not the same"

# Temporaries of saves killed half-way (a process that has ended) are cleared at
# the start; everything else stays: a live save's, other names, the maker's folder.
fresh_root
sh -c 'exit 0' & ended=$!
wait $ended
settings="$work/settings"
printf 'Software\\Orvantis currentlevel 1\n' > "$settings"
mkdir -p "$game/Kwix_UserLevel/sub"
stale=("Kwix_UserLevel/L0001.LVL.tmp${ended}_0" "Kwix_UserLevel/sub/L0007.lvl.tmp${ended}_12"
       "Kwix/temp.lvl.tmp${ended}_1" "Kwix/delete_backup.lvl.tmp${ended}_0" "record.rcd.tmp${ended}_0")
kept=("Kwix_UserLevel/L0001.LVL.tmp$$_0" "Kwix_UserLevel/notes.txt.tmp${ended}_0"
      "Kwix_UserLevel/L0001.LVL.tmp${ended}_0.bak" "Kwix_UserLevel/L0001.LVL.tmp${ended}_"
      "Kwix/other.lvl.tmp${ended}_0" "Kwix_Level/L0001.LVL.tmp${ended}_0" "record.rcd.tmp${ended}")
for name in "${stale[@]}" "${kept[@]}"; do echo partial > "$game/$name"; done
touch -d '-1 hour' "$settings.Ab12Cd" "$settings.Ab12C" "$settings.Ab12Cde"
echo fresh > "$settings.Zz98Yx"
run "stale temporaries" "$work/menu.txt" --settings "$settings"
expect_clean_exit "stale temporaries"
for name in "${stale[@]}"; do test -e "$game/$name" && fail "$name was left"; done
for name in "${kept[@]}"; do test -e "$game/$name" || fail "$name was removed"; done
test -e "$settings.Ab12Cd" && fail "the settings' stale temporary was left"
for name in "$settings.Ab12C" "$settings.Ab12Cde" "$settings.Zz98Yx"; do
    test -e "$name" || fail "$name was removed"
done

echo "FIFOs, endless files, looping links, pictures beside the game and stale temporaries are handled"
