#!/bin/bash
# Checks that the source tree keeps its layers: a file includes only its own folder and the
# folders beneath it, SDL is included only by the platform layer and the programs, only
# the desktop program and its own tests see the desktop backend, and the board's rules
# include no sound header (nor, but for the board's geometry, a graphics one).
#
#   scripts/check-includes.sh [SOURCE_DIR]
#
# Prints every include that breaks a rule as FILE:LINE: reason, and exits 1 if there is one.
set -u
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2

# The floor of each folder of game code; the programs, tools and tests stand on top.
# floor_of PATH sets `floor` (empty for a path outside the tree's folders).
floor_of() {
    case "$1" in
        base/*) floor=0 ;;
        platform/*) floor=1 ;;
        graphics/* | data/* | storage/* | audio/*) floor=2 ;;
        ui/*) floor=3 ;;
        play/* | screens/*) floor=4 ;;
        app/*) floor=5 ;;
        programs/* | tools/* | tests/*) floor=6 ;;
        *) floor= ;;
    esac
}

# Neighbours on the same floor that a folder may use (no cycles: data reads pictures and files).
same_floor_allowed() {
    case "$1:$2" in
        data:graphics | data:storage) return 0 ;;
        play:play | screens:screens) return 0 ;;
    esac
    [ "$1" = "$2" ]
}

# The board's rules report what a tap did and hear nothing: the play state turns the
# report into sounds. The rules that draw nothing either hold no picture; the board's
# geometry (graphics/SharedConstants.h) is the one graphics header they read, until it
# moves beside them.
rules_file() {
    case "$1" in
        play/TapRule.h | play/TapReport.h | play/TapHistory.* | play/OccupancyMap.h | play/PositionModel.* | \
            play/Solver.* | play/StateGraph.* | play/StateIndex.h) return 0 ;;
    esac
    return 1
}
# The board itself still draws, but plays no sound.
hears_no_sound() {
    rules_file "$1" || [[ "$1" == play/Level.h || "$1" == play/Level.cpp ]]
}
sound_header() {
    case "$1" in
        audio/* | base/SoundCue.h | base/SoundOutput.h | play/VehicleSounds.h) return 0 ;;
    esac
    return 1
}

failures=0
fail() {
    echo "$1: $2"
    failures=$((failures + 1))
}

previous=
while IFS=: read -r file line text; do
    if [ "$file" != "$previous" ]; then
        floor_of "$file"
        own_floor=$floor
        own_folder=${file%%/*}
        previous=$file
    fi
    if [[ "$text" =~ \#[[:space:]]*include[[:space:]]*\<(SDL2?/)?SDL ]]; then
        case "$file" in
            # The setup library stands apart from the game and asks its question through SDL.
            platform/* | programs/* | tests/desktop/* | installhook/*) ;;
            *) fail "$file:$line" "SDL outside the platform layer and the programs" ;;
        esac
        continue
    fi
    [[ "$text" =~ \#[[:space:]]*include[[:space:]]*\"([a-z_]+)/([^\"]*)\" ]] || continue
    folder=${BASH_REMATCH[1]}
    path="$folder/${BASH_REMATCH[2]}"
    floor_of "$path"
    target_floor=$floor
    [ -n "$target_floor" ] || continue
    if [ "$own_folder" = installhook ]; then
        fail "$file:$line" "the setup library includes game code ($path)"
        continue
    fi
    if [[ "$path" == platform/desktop/* ]]; then
        case "$file" in
            platform/desktop/* | programs/desktop/* | tests/desktop/*) ;;
            *) fail "$file:$line" "only the desktop program and its tests use the desktop backend ($path)" ;;
        esac
    fi
    if [[ "$path" == programs/* && "$file" != programs/* && "$file" != tests/* ]]; then
        fail "$file:$line" "includes a program ($path)"
        continue
    fi
    if hears_no_sound "$file" && sound_header "$path"; then
        fail "$file:$line" "a rules file includes a sound header ($path)"
    fi
    if rules_file "$file" && [[ "$path" == graphics/* && "$path" != graphics/SharedConstants.h ]]; then
        fail "$file:$line" "a rules file includes a graphics header ($path)"
    fi
    [ "$own_floor" -lt 6 ] || continue
    if [ "$target_floor" -gt "$own_floor" ]; then
        fail "$file:$line" "includes a folder above its own ($path)"
    elif [ "$target_floor" -eq "$own_floor" ] && ! same_floor_allowed "$own_folder" "$folder"; then
        fail "$file:$line" "includes a neighbour on its own floor ($path)"
    fi
done < <(find base platform graphics data storage audio ui play screens app programs tools tests installhook \
    \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z | xargs -0 grep -Hn '#[[:space:]]*include')

if [ "$failures" -gt 0 ]; then
    echo "$failures include(s) break the layers"
    exit 1
fi
echo "the layers hold"
