#!/usr/bin/env bash
# The hint sought over several frames, as a player meets it, on the maker level
# whose shortest win from its start makes the solver number the most positions:
# the hint comes some frames after H, and it is the solver's first tap; H again
# while it is sought gives one hint for one cost; after a tap or an undo while it
# is sought, the hint is the one for the board as it then stands; a pause, a
# restart or the menu while it is sought gives none.
set -euo pipefail
runner="$1"; root="$2"; solver="$3"
source "$(dirname "$0")/common.sh"
settings="$work/settings"

file="" most=0
for candidate in $(find "$root/Kwix_Level" -maxdepth 1 -iname 'L*.LVL' | sort); do
    positions=$("$solver" --stats --root "$root" "$candidate" 2>&1 >/dev/null | sed -n 's/^\([0-9]*\) positions.*$/\1/p')
    if [ -n "$positions" ] && [ "$positions" -gt "$most" ]; then most=$positions; file=$candidate; fi
done
[ -n "$file" ] || fail "no maker level the solver wins"
level=$(basename "$file"); level=${level#L}; level=$((10#${level%.*}))
mapfile -t solution < <("$solver" --root "$root" "$file" | grep -E '^(tap|frames) ')
[ "${#solution[@]}" -ge 4 ] || fail "the solver's taps for level $level: ${solution[*]}"
first_tap="${solution[0]}"
drive="${solution[1]#frames }"  # the frames of the first tap's drive, less its two

key() { echo "keydown $1"; echo "frames 1"; echo "keyup $1"; echo "frames 1"; }
watch() { for ((f = 0; f < $1; f++)); do echo "frames 1"; echo "clock"; done; }

# Plays the level with the lines of stdin after the first frame of play.
run() {  # name
    printf 'Software\\Orvantis currentlevel %d\nSoftware\\Orvantis lastlevel %d\n' "$level" "$level" > "$settings"
    { into_menu; into_play; cat; } > "$work/$1.txt"
    "$runner" --root "$root" --settings "$settings" "$work/$1.txt" > "$work/log" || fail "$1: runner status $?"
    cp "$work/log" "$work/$1.log"
}
hints() { grep '^hint ' "$work/$1.log" || true; }
# Clock lines before the hint line: one a frame from where the play watched began.
frames_to_hint() { awk '/^hint /{print c; exit} /^clock /{c++}' "$work/$1.log"; }
# Tenths off the clock from the frame before the hint to the frame after it.
hint_cost() {
    local before after
    before=$(awk '/^hint /{exit} /^clock /{c=$0} END{print c}' "$work/$1.log")
    after=$(awk '/^hint /{h=1} h && /^clock /{print; exit}' "$work/$1.log")
    echo $(( $(tenths "$before") - $(tenths "$after") ))
}

# From the start: the solver's first tap, some frames after H.
{ key H; watch 200; } | run start
[ "$(hints start)" = "hint $first_tap" ] || fail "the hint from the start: $(hints start), not the solver's $first_tap"
waited=$(frames_to_hint start)
[ "$waited" -gt 1 ] || fail "the hint came $waited frames after H: not spread over frames"
cost=$(hint_cost start)
[ "$cost" -ge 30 ] && [ "$cost" -le 31 ] || fail "the hint cost $cost tenths"
echo "level $level ($most positions): the hint $waited frames after H"

# H again while the hint is sought: one hint, one cost.
{ key H; echo "frames 3"; key H; watch 200; } | run twice
[ "$(hints twice)" = "hint $first_tap" ] || fail "H twice: $(hints twice)"
cost=$(hint_cost twice)
[ "$cost" -ge 30 ] && [ "$cost" -le 31 ] || fail "H twice cost $cost tenths"

# The hint after the first tap, asked once the vehicles stand: another tap.
{ echo "$first_tap"; echo "frames $((drive + 5))"; key H; watch 200; } | run after_tap
after=$(hints after_tap)
[ -n "$after" ] && [ "$after" != "hint $first_tap" ] || fail "the hint after the first tap: $after"

# The first tap made while the hint is sought: the hint for the board after it,
# once its vehicle stands.
{ key H; echo "frames 2"; echo "$first_tap"; echo "clock"; watch 300; } | run tap_while_sought
[ "$(hints tap_while_sought)" = "$after" ] || fail "a tap while the hint was sought: $(hints tap_while_sought), not $after"
waited=$(frames_to_hint tap_while_sought)
[ "$waited" -gt "$drive" ] || fail "the hint came $waited frames after the tap, before its vehicle stood"

# The first tap taken back while the hint is sought: the hint from the start.
{ echo "$first_tap"; echo "frames $((drive + 5))"; key H; echo "frames 2"; key U; watch 200; } | run undo_while_sought
[ "$(hints undo_while_sought)" = "hint $first_tap" ] || fail "an undo while the hint was sought: $(hints undo_while_sought)"

# A pause, a restart or the menu while the hint is sought: no hint, then or after.
{ key H; echo "frames 2"; key P; echo "until Pause 300"; echo "frames 140"; key P; echo "until Play 300"; watch 300; } |
    run pause_while_sought
grep -q 'state Pause -> Play' "$work/pause_while_sought.log" || fail "no way back from the pause"
[ -z "$(hints pause_while_sought)" ] || fail "a hint after the pause: $(hints pause_while_sought)"
{ key H; echo "frames 2"; key R; echo "until Restart 300"; watch 300; } | run restart_while_sought
[ -z "$(hints restart_while_sought)" ] || fail "a hint after the restart: $(hints restart_while_sought)"
{ key H; echo "frames 2"; echo "tap 180 290"; echo "until MenuEnter 300"; watch 60; } | run menu_while_sought
grep -q 'state Play -> MenuEnter' "$work/menu_while_sought.log" || fail "the menu button did not leave the level"
[ -z "$(hints menu_while_sought)" ] || fail "a hint after leaving the level: $(hints menu_while_sought)"
echo "a tap, an undo, a pause, a restart and the menu while the hint is sought: as expected"
