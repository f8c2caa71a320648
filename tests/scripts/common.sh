# Shared by the game's end-to-end scripts: a scratch directory, failure with the
# log, and the lines that take a fresh game from its splash into the menu and
# from the menu into play of the selected level.
work="$(mktemp -d)"; trap 'keep_work; rm -rf "$work"' EXIT
build_root="${2:-}"

# With VANTREL_E2E_KEEP set, what the script left in its scratch directory (logs,
# screenshots, saved files; not the copied game data) is kept under
# $VANTREL_E2E_KEEP/NAME with the scratch and build paths written as @WORK@ and
# @BUILD@, so that the runs of two builds can be compared with diff -r.
keep_work() {
    [ -n "${VANTREL_E2E_KEEP:-}" ] || return 0
    local dest
    dest="$VANTREL_E2E_KEEP/$(basename "$0" .sh)"
    rm -rf "$dest"; mkdir -p "$dest"
    cp -r "$work/." "$dest/"
    rm -rf "$dest/root/Kwix" "$dest/root/Kwix_Level"
    find "$dest" -type l -delete
    find "$dest" -type f -size -4M -print0 | while IFS= read -r -d '' f; do
        if grep -qI . "$f" 2>/dev/null; then
            sed -i -e "s|$work|@WORK@|g" "$f"
            [ -z "$build_root" ] || sed -i -e "s|$build_root|@BUILD@|g" "$f"
        fi
    done
}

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

# As into_play, with a shot of the street at frame 136 of play: the board faded in,
# its vehicles not yet drawn.
into_play_with_street() {
    echo "tap 60 290"
    echo "until Mission 5"
    echo "frames 130"
    echo "tap 120 200"
    echo "until Play 400"
    echo "frames 137"
    echo "shot $1"
    echo "frames 64"
}

# Tenths of a second of a "clock HH:MM:SS.t" line.
tenths() {
    local t="${1#clock }"
    local h="${t:0:2}" m="${t:3:2}" s="${t:6:2}" d="${t:9:1}"
    echo $(( ((10#$h * 60 + 10#$m) * 60 + 10#$s) * 10 + 10#$d ))
}

# The menu with the user collection chosen, the user level screen, and the editor
# once it has slid in.
into_user_menu() { into_menu; echo "tap 69 55"; echo "frames 5"; }
into_user_levels() { into_user_menu; echo "tap 120 31"; echo "until UserLevels 5"; echo "frames 160"; }
into_editor() { echo "until Editor 5"; echo "frames 160"; }

# A tap on a button of the user level screen or the editor panel.
tap_at() { echo "tap $1 $2"; echo "frames 2"; }
press() {
    case "$1" in
    previous) tap_at 7 290 ;;  next) tap_at 7 309 ;;
    less) tap_at 128 290 ;;    more) tap_at 187 290 ;;
    add) tap_at 76 290 ;;      remove) tap_at 76 308 ;;
    steal) tap_at 109 290 ;;   rotate) tap_at 109 308 ;;
    test) tap_at 149 308 ;;    save) tap_at 217 290 ;;
    cancel) tap_at 208 308 ;;
    edit) tap_at 126 290 ;;    delete) tap_at 126 308 ;;
    new) tap_at 200 290 ;;     back) tap_at 200 308 ;;
    earlier) tap_at 20 299 ;;  later) tap_at 73 299 ;;
    esac
}

# In the editor: screen points of the board's cells (row, column), a tap on a
# cell, and a drag with the stylus from one screen point to another, one pass for
# each step.
cell() { echo "$(( $2 * 20 + 10 )) $(( 32 + $1 * 20 ))"; }
tap_cell() { tap_at $(cell "$1" "$2"); }
drag() { echo "down $1 $2"; echo "frames 2"; echo "move $3 $4"; echo "frames 2"; echo "up"; echo "frames 2"; }
repeat() { local n="$1"; shift; for ((i = 0; i < n; ++i)); do "$@"; done; }

# A level file in the exact format of the game's writer: its cells given as an
# array "row,column" -> "brick direction", the rest asphalt (100).
level_text() {  # name of the cell array, seconds, vehicle lines...
    local -n cells="$1"; local seconds="$2"; shift 2
    printf '13\n12\n%s\n' "$seconds"
    for ((r = 0; r < 13; ++r)); do
        printf '\n'
        for ((c = 0; c < 12; ++c)); do printf '%s ' "${cells["$r,$c"]:-100 0}"; done
    done
    printf '\n\n'
    for v in "$@"; do printf '%s\n' "$v"; done
}

# A level of one road along row 8 that leads right to an exit at the row's end,
# and on it a sedan to be stolen, at the given column, facing the exit.
road_level() {  # seconds, the sedan's column
    local -A road=(["8,11"]="118 1")
    for ((c = 0; c < 11; ++c)); do road["8,$c"]="101 1"; done
    level_text road "$1" "500 8 $2 1 1"
}

# Once the level is won: the victory text logged when it is set up, then all of
# it shown at a tap, and a shot of it.
see_victory() {  # shot path
    echo "until Victory 600"; echo "frames 130"; echo "text"
    echo "tap 120 200"; echo "frames 5"; echo "shot $1"
}

# Two screenshots compared over a rectangle (inclusive edges) with
# vantrel-shotcompare ($shotcompare): the same pixels, or different ones; a shot
# that cannot be read fails either way.
same_pixels() {  # what, shot A, shot B, left top right bottom
    local status=0
    "$shotcompare" "$2" "$3" $4 > /dev/null || status=$?
    [ "$status" -eq 0 ] || fail "$1 (shotcompare status $status)"
}
different_pixels() {  # what, shot A, shot B, left top right bottom
    local status=0
    "$shotcompare" "$2" "$3" $4 > /dev/null || status=$?
    [ "$status" -eq 1 ] || fail "$1 (shotcompare status $status)"
}
