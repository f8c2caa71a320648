#!/usr/bin/env bash
# An installation shared by every user of the machine, as a package puts it under
# /usr: the program directory cannot be written by the player. The game is
# installed into a scratch prefix whose program directory is then made read-only
# (a read-only bind mount in a mount namespace of the test's own when run as root,
# whom permission bits do not stop; without write permission otherwise). Played
# through the headless runner: a level made in the editor, tested and saved lands
# in $XDG_DATA_HOME/vantrel with the editor's test copy, the recording and the
# cancelled edit's backup; it is listed on the user level screen and won from the
# menu; the program directory is left exactly as installed.
# Usage: ReadOnlyInstallTest.sh CMAKE BUILD_DIR VANTREL_HEADLESS
# Exit status 77 (skipped) when no read-only directory can be made here.
set -euo pipefail
cmake="$1"; build="$2"; runner="$3"

if [ "$(id -u)" = 0 ] && [ -z "${VANTREL_MOUNT_NAMESPACE:-}" ]; then
    if ! unshare -m true 2>/dev/null; then
        echo "SKIP: running as root without the right to make a mount namespace: no read-only directory"
        exit 77
    fi
    exec env VANTREL_MOUNT_NAMESPACE=1 unshare -m bash "$0" "$@"
fi

root="$build"
source "$(dirname "$0")/../../tests/scripts/common.sh" "$runner" "$build"
prefix="$work/usr"
dir="$prefix/lib/vantrel"
data="$work/data"
cleanup() {
    umount "$dir" 2>/dev/null || chmod -R u+w "$dir" 2>/dev/null || true
    keep_work; rm -rf "$work"
}
trap cleanup EXIT
unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$work/config"

"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
if [ "$(id -u)" = 0 ]; then
    mount --bind -o ro "$dir" "$dir" || fail "cannot mount the program directory read-only"
else
    chmod -R a-w "$dir"
fi
if touch "$dir/probe" 2>/dev/null || touch "$dir/Kwix_UserLevel/probe" 2>/dev/null; then
    fail "the program directory can still be written"
fi
listing() { (cd "$dir" && find . -printf '%p %s %T@\n' | sort); }
listing > "$work/installed.txt"

# The player has asked for a recording, in the player's own folder.
mkdir -p "$data/vantrel"
: > "$data/vantrel/record.rcd"

cell() { echo "$(( $2 * 20 + 10 )) $(( 32 + $1 * 20 ))"; }
tap_cell() { tap_at $(cell "$1" "$2"); }
repeat() { local n="$1"; shift; for ((i = 0; i < n; ++i)); do "$@"; done; }
from_palette() { echo "down 35 300"; echo "frames 2"; echo "move $(cell "$1" "$2")"; echo "frames 2"; echo "up"; echo "frames 2"; }
# A road along row 8 to an exit at its end, a car marked to be stolen at its start
# facing the exit, 60 seconds: tested (won in the test run), then saved.
{
    into_user_levels
    press new
    into_editor
    tap_cell 8 7; press next; press rotate
    from_palette 8 8; from_palette 8 9; from_palette 8 10
    tap_at 232 190; repeat 18 press next; press rotate
    tap_cell 8 5; press add; press rotate
    repeat 10 press more
    tap_cell 8 5; press steal
    press test
    echo "until Diagnostics 5"
    echo "frames 1500"
    echo "tap 120 200"
    echo "until Mission 200"
    echo "frames 130"
    echo "tap 120 200"
    echo "until Play 400"
    echo "frames 201"
    tap_cell 8 6
    echo "until Editor 1000"
    echo "frames 160"
    press save
    echo "until Menu 400"
    echo "frames 5"
    echo "quit"
    echo "frames 2"
} > "$work/make.txt"
"$runner" --root "$dir" "$work/make.txt" > "$work/log" || fail "runner status $?"
grep -q 'state Play -> Editor$' "$work/log" || fail "the test run did not come back to the editor"
grep -q 'state Play -> Busted' "$work/log" && fail "the test run was lost"
grep -q 'state Editor -> MenuEnter$' "$work/log" || fail "the level was not saved"
if grep -q '^message' "$work/log"; then fail "the game showed a message"; fi
saved="$data/vantrel/Kwix_UserLevel/L0001.LVL"
test -s "$saved" || fail "no level in $data/vantrel/Kwix_UserLevel: $(ls -A "$data/vantrel/Kwix_UserLevel" 2>&1)"
cmp -s "$saved" "$data/vantrel/Kwix/temp.lvl" || fail "the test copy is not the saved level"
[ "$(od -An -tu4 -N4 "$data/vantrel/record.rcd" | tr -d ' ')" -gt 0 ] 2>/dev/null || fail "nothing was recorded"

# Listed on the user level screen, then an edit cancelled into its backup.
{
    into_user_levels
    echo "shot $work/user_levels.png"
    press edit
    into_editor
    tap_cell 8 5; press remove
    press cancel
    echo "until Menu 400"
    echo "frames 5"
} > "$work/list.txt"
"$runner" --root "$dir" "$work/list.txt" > "$work/log" || fail "runner status $?"
grep -q 'state UserLevels -> Editor$' "$work/log" || fail "the saved level could not be opened for editing"
test -s "$data/vantrel/Kwix/cancel_backup.lvl" || fail "no backup of the cancelled edit"
cmp -s "$saved" "$data/vantrel/Kwix/cancel_backup.lvl" && fail "the backup does not hold the cancelled change"

# Won from the main menu's user collection.
{
    into_user_menu
    echo "tap 60 290"
    echo "until Mission 5"
    echo "frames 130"
    echo "tap 120 200"
    echo "until Play 400"
    echo "frames 201"
    tap_cell 8 6
    echo "until Victory 1000"
} > "$work/play.txt"
"$runner" --root "$dir" "$work/play.txt" > "$work/log" || fail "runner status $?"
grep -q 'state Play -> Victory$' "$work/log" || fail "the user level was not won from the menu"

listing > "$work/after.txt"
cmp -s "$work/installed.txt" "$work/after.txt" || fail "the program directory changed: $(diff "$work/installed.txt" "$work/after.txt")"
echo "read-only installation: ok"
