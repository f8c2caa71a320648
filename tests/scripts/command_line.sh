#!/usr/bin/env bash
# vantrel --help, --version and refused command lines, with no display at all: a
# window that was tried would fail with a message on standard error.
# Usage: command_line.sh VANTREL VERSION
set -uo pipefail
game="$1"; version="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*; do echo "--- $f"; cat "$f"; done; exit 1; }
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export XDG_RUNTIME_DIR="$work"

"$game" --version > "$work/out" 2> "$work/err"; status=$?
[ "$status" = 0 ] || fail "--version: status $status"
[ "$(cat "$work/out")" = "vantrel $version" ] || fail "--version printed: $(cat "$work/out")"
[ ! -s "$work/err" ] || fail "--version wrote to standard error"

"$game" --help > "$work/out" 2> "$work/err"; status=$?
[ "$status" = 0 ] || fail "--help: status $status"
head -1 "$work/out" | grep -qx 'Usage: vantrel \[--help | --version | --replay FILE | --level CODE\]' || fail "--help has no usage line"
grep -q 'XDG_DATA_HOME/vantrel' "$work/out" || fail "--help does not say where the levels go"
[ ! -s "$work/err" ] || fail "--help wrote to standard error"

for args in "--fullscreen" "-x" "some-level.lvl" "--version --help" "--replay" "--replay a.rcd b.rcd" "--level"; do
    # shellcheck disable=SC2086
    "$game" $args > "$work/out" 2> "$work/err"; status=$?
    [ "$status" = 2 ] || fail "$args: status $status"
    [ ! -s "$work/out" ] || fail "$args: something on standard output"
    head -1 "$work/err" | grep -q "^vantrel: " || fail "$args: no message"
    grep -qx "Try 'vantrel --help' for more information." "$work/err" || fail "$args: no hint"
done
grep -qx "vantrel: unexpected argument 'some-level.lvl'" <("$game" some-level.lvl 2>&1) || fail "the argument is not named"
# A recording that cannot be read is refused before any window is tried.
printf 'abc' > "$work/short.rcd"
for file in "$work/missing.rcd" "$work/short.rcd"; do
    "$game" --replay "$file" > "$work/out" 2> "$work/err"; status=$?
    [ "$status" = 1 ] || fail "--replay $file: status $status"
    head -1 "$work/err" | grep -q "^vantrel: $file: " || fail "--replay $file: no message naming it"
    [ "$(wc -l < "$work/err")" = 1 ] || fail "--replay $file: more than the message"
done
rm -f "$work/short.rcd"
echo "command line: ok"
