#!/usr/bin/env bash
# A cell a vehicle has left looks exactly as it did before the vehicle came, in
# both frame layouts: the street of the play screen is shot the frame before the
# vehicles fade in, and again once they have driven away, and the cells they
# drove over are compared pixel for pixel. Level 1's taxi drives out through the
# exit at the top; on a user level of our own a truck drives up through an exit
# and fades, a second truck crosses its street to the right and two cars drive
# down and to the left off the board, over lane lines, zebra crossings, a stop line,
# arrows and a manhole. The shots stay in ROOT/screenshots/street.
set -euo pipefail
runner="$1"; root="$2"; compare="$3"
source "$(dirname "$0")/common.sh"
scratch_root
shots="$root/screenshots/street"
rm -rf "$shots"
mkdir -p "$shots"

# Screen point of the centre of a board cell (row, column).
cell() { echo "$(( $2 * 20 + 10 )) $(( 32 + $1 * 20 ))"; }

# The user level: buildings (110) everywhere but the streets below. Directions:
# 0 up, 1 right, 2 down, 3 left.
declare -A street=(
    # Row 5, driven to the right by truck A from columns 0 to 2.
    ["5,0"]="101 1" ["5,1"]="101 1" ["5,2"]="101 1" ["5,3"]="103 1" ["5,4"]="101 1" ["5,5"]="105 1"
    ["5,6"]="109 0" ["5,7"]="104 3" ["5,8"]="101 1" ["5,9"]="102 1" ["5,10"]="103 0" ["5,11"]="101 1"
    # Column 10, driven up by truck B from rows 8 to 10 to the exit in row 0.
    ["0,10"]="118 0" ["1,10"]="105 0" ["2,10"]="101 0" ["3,10"]="103 0" ["4,10"]="104 2" ["6,10"]="102 0"
    ["7,10"]="101 0" ["8,10"]="101 0" ["9,10"]="101 0" ["10,10"]="101 0"
    # Column 4, driven down by car C from rows 9 and 10.
    ["9,4"]="101 2" ["10,4"]="101 2" ["11,4"]="103 2" ["12,4"]="105 2"
    # Row 7, driven to the left by car D from columns 2 and 3.
    ["7,0"]="108 0" ["7,1"]="104 1" ["7,2"]="101 3" ["7,3"]="101 3"
)
{
    printf '13\n12\n50\n'
    for ((r = 0; r < 13; ++r)); do
        printf '\n'
        for ((c = 0; c < 12; ++c)); do printf '%s ' "${street[$r,$c]:-110 0}"; done
    done
    printf '\n\n'
    printf '512 5 0 1 0\n'   # truck A, facing right
    printf '512 8 10 0 0\n'  # truck B, facing up
    printf '500 9 4 2 0\n'   # car C, facing down
    printf '502 7 2 3 0\n'   # car D, facing left
} > "$work/root/Kwix_UserLevel/L0001.LVL"

tap_cell() { echo "tap $(cell "$1" "$2")"; }

for layout in portrait landscape; do
    {
        into_menu
        into_play_with_street "$shots/${layout}_taxi_before.png"
        tap_cell 7 3             # the taxi's front
        echo "frames 260"
        echo "shot $shots/${layout}_taxi_after.png"
    } > "$work/taxi.txt"
    "$runner" --root "$work/root" --layout "$layout" "$work/taxi.txt" > "$work/log" || fail "$layout taxi: status $?"
    # The taxi's column (left, top, right, bottom), from its exit down to the
    # board's last row; the other car of the level still blinks elsewhere.
    "$compare" "$shots/${layout}_taxi_before.png" "$shots/${layout}_taxi_after.png" 60 22 79 281 \
        > "$work/result" || fail "$layout: the taxi's column changed: $(cat "$work/result")"

    {
        into_menu
        echo "tap 69 55"         # play user levels
        echo "frames 5"
        into_play_with_street "$shots/${layout}_trucks_before.png"
        tap_cell 8 10            # truck B's front
        tap_cell 10 4            # car C's front
        tap_cell 7 2             # car D's front
        echo "frames 240"
        echo "shot $shots/${layout}_trucks_halfway.png"
        tap_cell 5 2             # truck A's front, now that B has crossed its street
        echo "frames 260"
        echo "shot $shots/${layout}_trucks_after.png"
    } > "$work/trucks.txt"
    "$runner" --root "$work/root" --layout "$layout" "$work/trucks.txt" > "$work/log" || fail "$layout trucks: status $?"
    grep -q "cue Kwix.TruckExit" "$work/log" || fail "$layout: the trucks did not drive off"
    # Every vehicle has gone: the whole board is the street as it was.
    "$compare" "$shots/${layout}_trucks_before.png" "$shots/${layout}_trucks_after.png" 0 22 239 281 \
        > "$work/result" || fail "$layout: the street changed under the vehicles: $(cat "$work/result")"
done
for shot in taxi_before taxi_after trucks_before trucks_halfway trucks_after; do
    cmp "$shots/portrait_$shot.png" "$shots/landscape_$shot.png" || fail "$shot differs between the layouts"
done
echo "the street is whole again behind every vehicle, in both layouts"
