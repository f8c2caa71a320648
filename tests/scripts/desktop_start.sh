#!/usr/bin/env bash
# The desktop program's start and end as a player meets them (SDL's dummy video
# and audio drivers stand in for the desktop): a replay saves nothing, not even
# the window's size; a running copy that cannot be asked to come to the front is
# reported, not silently obeyed; a lock folder of the lock's name taken by
# anything but the player's own folder does not keep the game from starting.
# Usage: desktop_start.sh VANTREL VANTREL_HEADLESS BUILD_DIR
set -uo pipefail
game="$1"; runner="$2"; root="$3"
work="$(mktemp -d)"
holder=""
trap '[ -z "$holder" ] || kill "$holder" 2> /dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; for f in "$work"/out "$work"/err; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$work/run" "$work/tmp" && chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp"

# A recording of a game left with Ctrl+Q from its splash, made by the runner.
mkdir -p "$work/root/Kwix_UserLevel"
cp -r "$root/Kwix" "$root/Kwix_Level" "$work/root/"
: > "$work/root/record.rcd"
printf 'frames 30\nquit\nframes 3\n' | "$runner" --root "$work/root" - > "$work/out" || fail "recording: status $?"
[ "$(od -An -tu4 -N4 "$work/root/record.rcd" | tr -d ' ')" -gt 0 ] || fail "nothing was recorded"
replay() { timeout -k 10 60 "$game" --replay "$work/root/record.rcd" > "$work/out" 2> "$work/err"; }

# ---- A replay saves nothing of the player's: no settings, no window size.
replay; status=$?
[ $status -eq 0 ] || fail "replay: status $status"
[ ! -e "$work/config/vantrel/window" ] || fail "the replay wrote the window's size: $(cat "$work/config/vantrel/window")"
[ ! -e "$work/config/vantrel/settings" ] || fail "the replay wrote the settings"

# ---- A copy holds the lock but does not answer: the new one says so and ends.
lock="$work/run/vantrel-$(id -u).lock"
flock --no-fork "$lock" sleep 120 &
holder=$!
for ((i = 0; i < 100; ++i)); do flock -n "$lock" true || break; sleep 0.05; done
timeout -k 10 60 "$game" > "$work/out" 2> "$work/err"; status=$?
[ $status -eq 1 ] || fail "a running copy that does not answer: status $status"
grep -q "^vantrel: Vantrel is already running, but the running copy does not answer" "$work/err" \
    || fail "a running copy that does not answer was not reported"
kill "$holder"; wait "$holder" 2> /dev/null; holder=""

# ---- Without a runtime folder, the name of the lock's folder taken by a link to a
# folder where a lock is held: the game starts all the same (and plays the
# replay to its end), its lock kept in the player's settings folder.
unset XDG_RUNTIME_DIR
ln -s "$work/run" "$work/tmp/vantrel-$(id -u)"
flock --no-fork "$lock" sleep 120 &
holder=$!
for ((i = 0; i < 100; ++i)); do flock -n "$lock" true || break; sleep 0.05; done
replay; status=$?
[ $status -eq 0 ] || fail "a lock folder taken by a link: status $status"
[ -e "$work/config/vantrel/vantrel-$(id -u).lock" ] || fail "the lock is not in the player's settings folder"
echo "desktop start: a replay saves nothing, an unanswering copy is reported, a taken lock folder is passed by"
