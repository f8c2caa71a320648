#!/usr/bin/env bash
# Installs the built game into a scratch prefix (with a space in its name) and
# checks it there: the layout, the desktop entry and the AppStream file (with
# desktop-file-validate and appstreamcli when they are installed), the icons, the
# vantrel command started from another working directory, the headless runner on
# the installed program directory, and both ways of removing it (levels kept;
# levels deleted on a No typed on the terminal).
# Usage: InstallTest.sh CMAKE BUILD_DIR VANTREL_HEADLESS
set -euo pipefail
cmake="$1"; build="$2"; runner="$3"

work="$(mktemp -d)"
game_pid=""
cleanup() {
    if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/my games"
dir="$prefix/lib/vantrel"
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere" "$work/run" "$work/config"
# No desktop may answer or show anything; the lock and the settings stay here.
unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config"

"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }

# The layout.
for f in vantrel vantrel-setup uninstall; do [ -x "$dir/$f" ] || fail "$dir/$f is not an installed program"; done
for f in libinstallhook.so installed-files vantrel.png Kwix/naaFont13.png Kwix_Level/city.pck Kwix_Level/L0001.LVL; do
    [ -f "$dir/$f" ] || fail "$dir/$f is missing"
done
[ -d "$dir/Kwix_UserLevel" ] && [ -z "$(ls -A "$dir/Kwix_UserLevel")" ] || fail "Kwix_UserLevel is not an empty folder"
[ "$(readlink -f "$prefix/bin/vantrel")" = "$(readlink -f "$dir/vantrel")" ] || fail "bin/vantrel does not lead to the program"
exports="$(nm -D --defined-only "$dir/libinstallhook.so" | awk '{print $NF}' | sort | tr '\n' ' ')"
[ "$exports" = "Install_Exit Install_Init Uninstall_Exit Uninstall_Init " ] || fail "library exports: $exports"
desktop="$prefix/share/applications/org.vantrel.Vantrel.desktop"
metainfo="$prefix/share/metainfo/org.vantrel.Vantrel.metainfo.xml"
grep -qx "Exec=\"$prefix/bin/vantrel\"" "$desktop" || fail "desktop entry: $(grep Exec "$desktop")"
grep -qx "Icon=vantrel" "$desktop" || fail "desktop entry has no icon"
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
else
    echo "desktop-file-validate is not installed (package desktop-file-utils): the desktop entry is not validated"
fi
grep -q '<launchable type="desktop-id">org.vantrel.Vantrel.desktop</launchable>' "$metainfo" ||
    fail "the AppStream file does not name the desktop entry"
if command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the AppStream file"
else
    echo "appstreamcli is not installed (package appstream): the AppStream file is not validated"
fi
# Each size in its PNG header (width and height are big-endian at bytes 16..23).
for size in 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/vantrel.png"
    [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
        fail "the icon $icon is not $size x $size"
done
while IFS= read -r f; do
    [ -e "$prefix/$f" ] || [ -L "$prefix/$f" ] || fail "listed but not installed: $f"
done < "$dir/installed-files"

# The vantrel command, found on the PATH and started from another folder, runs
# until it is asked to stop and then ends cleanly; everything it loads at start-up
# was found, or it would have ended after a message.
(cd "$elsewhere" && PATH="$prefix/bin:$PATH" exec vantrel) > "$work/game.log" 2>&1 &
game_pid=$!
sleep 3
kill -0 "$game_pid" 2>/dev/null || { cat "$work/game.log"; fail "the game ended by itself"; }
[ "$(readlink -f "/proc/$game_pid/exe")" = "$(readlink -f "$dir/vantrel")" ] ||
    fail "the game runs from $(readlink "/proc/$game_pid/exe")"
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || { cat "$work/game.log"; fail "the game ended with status $status"; }
[ ! -s "$work/game.log" ] || { cat "$work/game.log"; fail "the game had something to say"; }
[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote into its working folder: $(ls -A "$elsewhere")"

# The headless runner on the installed program directory: into the menu.
cat > "$work/splash.txt" <<SCRIPT
until Splash 10
frames 30
tap 120 160
until Menu 400
frames 10
shot $work/splash.png
SCRIPT
(cd "$elsewhere" && "$runner" --root "$dir" "$work/splash.txt") > "$work/headless.log" ||
    { cat "$work/headless.log"; fail "vantrel-headless did not reach the menu"; }
grep -q "state MenuEnter -> Menu" "$work/headless.log" || { cat "$work/headless.log"; fail "no menu"; }
if grep -q '^message' "$work/headless.log"; then cat "$work/headless.log"; fail "the runner showed a message"; fi
[ "$(od -An -tx1 -j16 -N8 "$work/splash.png" | tr -d ' \n')" = "000000f000000140" ] || fail "no 240 x 320 screenshot"
# The same picture as from the build's own data.
sed "s|$work/splash.png|$work/splash-build.png|" "$work/splash.txt" | "$runner" --root "$build" - > /dev/null
cmp -s "$work/splash.png" "$work/splash-build.png" || fail "the installed game draws another menu than the build"

# Removal without a terminal: nothing is asked, the player's levels and record
# stay, everything installed goes.
printf 'my level' > "$dir/Kwix_UserLevel/L0001.lvl"
printf 'rec' > "$dir/record.rcd"
printf 'work' > "$dir/Kwix/temp.lvl"
cp "$dir/installed-files" "$work/installed-files"
"$dir/uninstall" < /dev/null > "$work/uninstall.log" 2>&1 || { cat "$work/uninstall.log"; fail "uninstall"; }
while IFS= read -r f; do
    [ ! -e "$prefix/$f" ] && [ ! -L "$prefix/$f" ] || fail "not removed: $f"
done < "$work/installed-files"
left="$(cd "$dir" && find . -mindepth 1 | sort | tr '\n' ' ')"
[ "$left" = "./Kwix_UserLevel ./Kwix_UserLevel/L0001.lvl ./record.rcd " ] || fail "left behind: $left"
[ "$(cat "$dir/Kwix_UserLevel/L0001.lvl")" = "my level" ] || fail "the kept level changed"

# Installed again over the kept levels, then removed answering No on a terminal:
# the question comes before anything is removed, and nothing of the game stays.
"$cmake" --install "$build" --prefix "$prefix" > "$work/install2.log" || { cat "$work/install2.log"; fail "second install"; }
[ "$(cat "$dir/Kwix_UserLevel/L0001.lvl")" = "my level" ] || fail "installing again touched the player's levels"
rm "$dir/record.rcd"
printf 'n\n' | script -qec "'$dir/uninstall'" /dev/null > "$work/uninstall2.log" 2>&1 ||
    { cat "$work/uninstall2.log"; fail "uninstall answering No"; }
grep -q "Confirm: Do you wish to keep your user levels ? \[y/n\]" "$work/uninstall2.log" ||
    { cat "$work/uninstall2.log"; fail "the question was not asked"; }
[ ! -e "$dir" ] || fail "left behind: $(cd "$dir" && find . -mindepth 1 | tr '\n' ' ')"
[ ! -e "$prefix/bin/vantrel" ] && [ ! -L "$prefix/bin/vantrel" ] || fail "bin/vantrel is still there"
echo "install into a scratch prefix: ok"
