#!/usr/bin/env bash
# The settings file as players keep it, played end to end: a file the game grew
# with thousands of best results is read whole and keeps every value; a file too
# large to read is set aside, not overwritten, and the player is told; a file
# that is a link (a set of dotfiles) stays a link and the file it leads to is
# written; a file's mode stays; a read-only file is left as it is; a save that
# fails (a folder, a pipe or a file where the settings or their folder should be)
# is told once in a run, with the reason, and the game plays on.
set -euo pipefail
runner="$1"; root="$2"
source "$(dirname "$0")/common.sh"
scratch_root
game="$work/root"
run() {  # settings file
    local status=0
    timeout -k 10 120 "$runner" --root "$game" --settings "$1" "$work/menu.txt" > "$work/log" 2> "$work/err" \
        || status=$?
    [ $status -eq 0 ] || fail "$1: runner status $status"
    [ ! -s "$work/err" ] || fail "$1: errors: $(cat "$work/err")"
    [ "$(tail -n 1 "$work/log")" = "exit" ] || fail "$1: the game did not end with Ctrl+Q"
}
messages() { grep '^message ' "$work/log" || true; }
# The menu, one level on (each a save), then Ctrl+Q.
{ into_menu; echo "tap 158 151"; echo "frames 2"; echo "tap 158 151"; echo "frames 2"; echo "quit"
  echo "frames 3"; } > "$work/menu.txt"
# The settings of a player with best results on 3000 levels: about 230 KB.
grown_settings() {
    printf '# Vantrel settings: sub-key, value name, value\n'
    printf 'Software\\Orvantis lastlevel 5\n'
    for ((n = 1; n <= 3000; ++n)); do
        printf 'Software\\Orvantis besttime%d %d\nSoftware\\Orvantis besttaps%d %d\n' $n $((20000 + n)) $n $((n % 40))
    done
}
best_lines() { grep -c '^Software\\Orvantis best' "$1" || true; }

# ---- A file the game grew past 64 KB: every value is read, and the next save
# keeps them all.
settings="$work/grown"
grown_settings > "$settings"
[ "$(stat -c %s "$settings")" -gt 65536 ] || fail "the grown settings are too small to matter"
run "$settings"
[ -z "$(messages)" ] || fail "grown file: $(messages)"
[ "$(best_lines "$settings")" = 6000 ] || fail "grown file: $(best_lines "$settings") best results left of 6000"
grep -qx 'Software\\Orvantis besttime2999 22999' "$settings" || fail "grown file: a best time changed"
grep -qx 'Software\\Orvantis currentlevel 3' "$settings" || fail "grown file: the level was not stepped from 1 to 3"

# ---- A file too large to be read: kept aside, whole, and the player is told; the
# game starts from the defaults and saves into a fresh file.
settings="$work/huge"
{ grown_settings; head -c $((9 * 1024 * 1024)) /dev/zero | tr '\0' '#'; } > "$settings"
cp "$settings" "$work/huge_before"
run "$settings"
expected="message \"error: could not read the settings <$settings> (larger than 8 MB). They are kept as <$settings.unreadable>, and the game starts from the default settings.\""
[ "$(messages)" = "$expected" ] || fail "huge file: $(messages)"
cmp -s "$settings.unreadable" "$work/huge_before" || fail "huge file: not kept as it was"
grep -qx 'Software\\Orvantis currentlevel 1' "$settings" || fail "huge file: no fresh settings saved"

# ---- A link to the file kept with the player's dotfiles, and a file of mode 0640.
mkdir -p "$work/dotfiles" "$work/config"
printf 'Software\\Orvantis lastlevel 5\n' > "$work/dotfiles/vantrel-settings"
ln -s ../dotfiles/vantrel-settings "$work/config/settings"
run "$work/config/settings"
[ -z "$(messages)" ] || fail "link: $(messages)"
test -L "$work/config/settings" || fail "the link was replaced by a file"
grep -qx 'Software\\Orvantis currentlevel 3' "$work/dotfiles/vantrel-settings" || fail "the linked file was not written"
[ "$(ls "$work/config")" = settings ] || fail "link: something else in the folder: $(ls "$work/config")"

settings="$work/shared"
printf 'Software\\Orvantis lastlevel 5\n' > "$settings"
chmod 640 "$settings"
run "$settings"
[ "$(stat -c %a "$settings")" = 640 ] || fail "the file's mode became $(stat -c %a "$settings")"
grep -qx 'Software\\Orvantis currentlevel 3' "$settings" || fail "mode 640: not saved"

# ---- Saves that cannot be made: each run says so once, with the reason, whatever
# the number of saves, and plays on; nothing stands changed.
readonly_file="$work/readonly"
printf 'Software\\Orvantis lastlevel 5\n' > "$readonly_file"
chmod 444 "$readonly_file"
mkdir -p "$work/folder"
mkfifo "$work/pipe"
: > "$work/plain"
for case in "$readonly_file:the file is read-only" "$work/folder:is a directory" "$work/pipe:not a file" \
            "$work/plain/settings:not a directory"; do
    settings="${case%%:*}"; reason="${case#*:}"
    before="$(ls -ld --time-style=+%s.%N "$settings" 2> /dev/null || true)"
    run "$settings"
    expected="message \"error: could not save the settings <$settings> ($reason). Changes are kept only until the game ends.\""
    [ "$(messages)" = "$expected" ] || fail "$settings: $(messages)"
    [ "$(ls -ld --time-style=+%s.%N "$settings" 2> /dev/null || true)" = "$before" ] || fail "$settings: changed"
done
test -p "$work/pipe" && test -d "$work/folder" && [ ! -s "$work/plain" ] || fail "what stood in the way changed"
[ "$(cat "$readonly_file")" = 'Software\Orvantis lastlevel 5' ] || fail "the read-only file changed"

echo "grown, huge, linked, shared, read-only and unwritable settings files keep the player's values and say why"
