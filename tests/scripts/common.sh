# Shared by the game's end-to-end scripts: a scratch directory, failure with the
# log, and the lines that take a fresh game from its splash into the menu and
# from the menu into play of the selected level.
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; if [ -f "$work/log" ]; then echo "--- log"; cat "$work/log"; fi; exit 1; }

# A program directory of our own (for files the test adds or removes).
scratch_root() {
    mkdir -p "$work/root"
    cp -r "$root/Kwix" "$root/Kwix_Level" "$work/root/"
    mkdir -p "$work/root/Kwix_UserLevel"
}

into_menu() {
    echo "frames 20"
    echo "tap 120 160"
    echo "until Menu 400"
    echo "frames 2"
}

# From the menu: Play, the mission text completed by a tap, and the board
# faded in; the next pass is the first frame of play.
into_play() {
    echo "tap 60 290"
    echo "until Mission 5"
    echo "frames 130"
    echo "tap 120 200"
    echo "until Play 400"
    echo "frames 201"
}

# Tenths of a second of a "clock HH:MM:SS.t" line.
tenths() {
    local t="${1#clock }"
    local h="${t:0:2}" m="${t:3:2}" s="${t:6:2}" d="${t:9:1}"
    echo $(( ((10#$h * 60 + 10#$m) * 60 + 10#$s) * 10 + 10#$d ))
}
