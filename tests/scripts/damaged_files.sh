#!/usr/bin/env bash
# A damaged installation that still starts: every kind of broken level file is
# played from the main menu (paused, resumed and played out), and as a user level
# opened in the editor, diagnosed, repaired by saving over it, and deleted; broken
# vehicle pictures stop the start-up with their messages; then the game is played
# at random over a program directory where levels, sounds and the music are all
# broken. The game may play a broken level as whatever it could read, but it
# never stops, crashes or reports an error of its own.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
game="$work/root"
fresh_root() { rm -rf "$game"; scratch_root; }
fresh_root
kinds="$work/kinds"
mkdir -p "$kinds"

# Broken level files, made from the game's own data so that every run is the same.
plain_level="$(dirname "$0")/../fuzz/corpus/level/l0001-plain"
maker_level="$root/Kwix_Level/L0001.LVL"
head -c 1200 "$root/Kwix/credits.png" > "$kinds/picture"          # not a level at all
head -c 500 "$plain_level" > "$kinds/cut_in_grid"
head -c 7 "$plain_level" > "$kinds/cut_in_header"
head -c $(($(stat -c %s "$maker_level") / 2)) "$maker_level" > "$kinds/scrambled_cut"
: > "$kinds/empty"
printf '2147483647\n2147483647\n2147483647\n100 0 100 0 100 0\n' > "$kinds/huge_sizes"
printf -- '-13\n-12\n-2147483648\n-1 -1 -1 -1 -1\n' > "$kinds/negative"
{
    # A plain board of asphalt with vehicles off the board, on top of each other,
    # unknown and turned every which way.
    printf '13\n12\n30\n'
    for ((r = 0; r < 13; ++r)); do
        for ((c = 0; c < 12; ++c)); do printf '100 0 '; done
        printf '\n'
    done
    printf '500 13 0 1 1\n500 0 12 2 1\n500 -1 -1 3 1\n500 4 4 99 1\n500 4 4 0 1\n'
    printf '99999 5 5 0 0\n800 6 6 -7 5\n500 2147483647 2147483647 0 1\n'
} > "$kinds/wild_vehicles"
kind_names=(picture cut_in_grid cut_in_header scrambled_cut empty huge_sizes negative wild_vehicles directory)
put_kind() {  # kind, destination file
    rm -rf "$2"
    if [ "$1" = directory ]; then mkdir "$2"; else cp "$kinds/$1" "$2"; fi
}

for kind in "${kind_names[@]}"; do
    put_kind "$kind" "$game/Kwix_Level/L0001.LVL"
    rm -rf "$game/Kwix_UserLevel"/*
    put_kind "$kind" "$game/Kwix_UserLevel/L0001.LVL"
    {
        into_menu
        into_play
        echo "frames 30"
        echo "tap 60 307"; echo "until Pause 100"; echo "frames 200"
        echo "tap 120 300"; echo "until Play 100"; echo "frames 60"
        echo "shot $work/$kind.png"
        # Played out: won, lost or still running, as far as the level allows.
        echo "frames 3000"
        echo "quit"; echo "frames 5"
    } > "$work/play.txt"
    "$runner" --root "$game" "$work/play.txt" > "$work/log" 2> "$work/err" || fail "$kind: runner status $?"
    [ ! -s "$work/err" ] || fail "$kind: errors: $(cat "$work/err")"
    for step in "Mission -> Play" "Play -> Pause" "Pause -> Play"; do
        grep -q "state $step\$" "$work/log" || fail "$kind: no $step"
    done
    grep -q '^message ' "$work/log" && fail "$kind: a message for a level the game reads as far as it can"
    [ "$(tail -n 1 "$work/log")" = "exit" ] || fail "$kind: the game did not end with Ctrl+Q"
    test -s "$work/$kind.png" || fail "$kind: no screenshot"

    # The same file as a user level: opened in the editor, diagnosed (it fails:
    # nothing is marked) and the repair saved over it. A scrambled level is not
    # the player's to edit: Edit does nothing for it.
    user_level="$game/Kwix_UserLevel/L0001.LVL"
    editable=1
    if [ "$kind" = scrambled_cut ]; then editable=0; fi
    {
        into_user_levels
        press edit
        if [ $editable = 1 ]; then
            into_editor
            press test; echo "until Diagnostics 5"; echo "frames 1500"
            echo "tap 120 200"; echo "until Editor 200"; echo "frames 160"
            press save; echo "until Menu 400"; echo "frames 2"
        else
            echo "frames 60"
        fi
        echo "quit"; echo "frames 5"
    } > "$work/edit.txt"
    "$runner" --root "$game" "$work/edit.txt" > "$work/log" 2> "$work/err" || fail "$kind: editor runner status $?"
    [ ! -s "$work/err" ] || fail "$kind: editor errors: $(cat "$work/err")"
    if [ $editable = 0 ]; then
        grep -q 'state UserLevels -> Editor$' "$work/log" && fail "$kind was opened in the editor"
        cmp -s "$kinds/$kind" "$user_level" || fail "$kind: a level not opened was changed"
    else
        for step in "UserLevels -> Editor" "Editor -> Diagnostics" "Diagnostics -> Editor" "Editor -> MenuEnter"; do
            grep -q "state $step\$" "$work/log" || fail "$kind: no $step in the editor"
        done
        if [ "$kind" = directory ]; then
            # Not listed as a level: the collection is empty, Edit makes a new
            # level, saved under the next free name.
            grep -q '^message ' "$work/log" && fail "directory: $(grep '^message ' "$work/log")"
            test -d "$user_level" || fail "the directory went away"
            test -f "$game/Kwix_UserLevel/L0002.LVL" || fail "directory: the new level was not saved as L0002.LVL"
        else
            grep -q '^message ' "$work/log" && fail "$kind: the repair was not saved: $(grep '^message ' "$work/log")"
            [ "$(head -n 2 "$user_level" | tr -d ' ' | tr '\n' ,)" = "13,12," ] \
                || fail "$kind: the repair is not a level file: $(head -c 40 "$user_level")"
        fi
    fi
    [ "$(tail -n 1 "$work/log")" = "exit" ] || fail "$kind: the game did not end with Ctrl+Q"

    # Deleted from the user level screen (not a scrambled level, nor a directory).
    put_kind "$kind" "$user_level"
    {
        into_user_levels
        press delete; echo "frames 60"
        echo "quit"; echo "frames 5"
    } > "$work/delete.txt"
    "$runner" --root "$game" "$work/delete.txt" > "$work/log" 2> "$work/err" || fail "$kind: delete runner status $?"
    [ ! -s "$work/err" ] || fail "$kind: delete errors: $(cat "$work/err")"
    if [ $editable = 0 ] || [ "$kind" = directory ]; then
        test -e "$user_level" || fail "$kind: deleted"
    else
        test -e "$user_level" && fail "$kind: the damaged level could not be deleted"
        cmp -s "$game/Kwix/delete_backup.lvl" /dev/null && fail "$kind: no backup of the deleted level"
    fi
    [ "$(tail -n 1 "$work/log")" = "exit" ] || fail "$kind: the game did not end with Ctrl+Q"
done

# A vehicle's picture that cannot be decoded: the bricks are loaded at the start,
# so the game stops there with the loader's message, the brick's and the start-up's
# naming the pack.
for broken in cut text empty; do
    fresh_root
    case "$broken" in
    cut) head -c 100 "$root/Kwix_Level/sedan1.bmp" > "$game/Kwix_Level/sedan1.bmp" ;;
    text) cp "$kinds/wild_vehicles" "$game/Kwix_Level/sedan1.bmp" ;;
    empty) : > "$game/Kwix_Level/sedan1.bmp" ;;
    esac
    printf 'frames 20\n' > "$work/start.txt"
    "$runner" --root "$game" "$work/start.txt" > "$work/log" 2> "$work/err" || fail "$broken brick: runner status $?"
    grep -q '^message "Could not load brick image <.*Kwix_Level/sedan1.bmp>"$' "$work/log" \
        || fail "$broken brick: no brick message"
    grep -qF "message \"error: cannot load file <$game/Kwix_Level/sedan1.bmp>. Please re-install the product.\"" \
        "$work/log" || fail "$broken brick: the loader does not name the file"
    grep -qF "message \"could not load bricks <$game/Kwix_Level/city.pck>\"" "$work/log" \
        || fail "$broken brick: no start-up message naming the pack"
    [ "$(tail -n 1 "$work/log")" = "exit" ] || fail "the game started with a $broken brick"
done
fresh_root

# Level numbers in the settings that no level has: the game starts at level 1 of
# the maker's collection, shows it and stores it, where a stored 0 or a number past
# 2^31 would otherwise be level 0 or a negative level, which Play opens as an empty board.
for stored in "currentlevel 0" "currentlevel 4294967295" "currentlevel 3000000000/lastlevel 3000000000" \
              "lastlevel 0" "currentlevel 2147483648/lastlevel 0"; do
    settings="$work/settings"
    printf 'Software\\Orvantis %s\n' "${stored%%/*}" > "$settings"
    [[ "$stored" == */* ]] && printf 'Software\\Orvantis %s\n' "${stored#*/}" >> "$settings"
    { into_menu; echo "quit"; echo "frames 3"; } > "$work/menu.txt"
    "$runner" --root "$game" --settings "$settings" "$work/menu.txt" > "$work/log" 2> "$work/err" \
        || fail "settings $stored: runner status $?"
    [ ! -s "$work/err" ] || fail "settings $stored: errors: $(cat "$work/err")"
    for expected in "currentlevel 1" "lastlevel 1"; do
        grep -q "^Software\\\\Orvantis $expected\$" "$settings" \
            || fail "settings $stored: not brought back to $expected: $(cat "$settings")"
    done
done

# Everything else broken at once, played at random.
for i in "${!kind_names[@]}"; do
    put_kind "${kind_names[$i]}" "$game/Kwix_Level/$(printf 'L%04d.LVL' $((i + 1)))"
    put_kind "${kind_names[$i]}" "$game/Kwix_UserLevel/$(printf 'L%04d.LVL' $((i + 1)))"
done
head -c 50 "$root/Kwix/Tick1.wav" > "$game/Kwix/Tick1.wav"
cp "$kinds/wild_vehicles" "$game/Kwix/Cop.wav"
cp "$root/Kwix/Notify.wav" "$game/Kwix/Traffic.wav"
head -c 5000 "$root/Kwix/001.mod" > "$game/Kwix/001.mod"
"$runner" --root "$game" --monkey 11 8000 > "$work/log" 2> "$work/err" || fail "monkey runner status $?"
[ ! -s "$work/err" ] || fail "monkey errors: $(cat "$work/err")"
grep -q '^monkey seed 11 frames 8000 games [0-9]*$' "$work/log" || fail "the monkey did not play 8000 frames"
grep -q '^state Play [1-9]' "$work/log" || fail "the monkey never played"
cat "$work/log"
echo "broken levels, pictures, sounds and music are played through without a fault"
