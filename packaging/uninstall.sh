#!/bin/sh
# Removes the game installed by cmake --install. Installed as
# PREFIX/lib/vantrel/uninstall; run it from anywhere.
#
# First the setup library's removal steps run (vantrel-setup uninstall): they ask
# whether to keep the levels the player made, and empty Kwix_UserLevel on No.
# Then every file listed in installed-files goes, with the editor's working
# copies, the empty level files that No leaves, and the folders that are empty
# afterwards. The player's kept levels, record.rcd and anything else the
# installation did not put there stay where they are.
set -eu

dir=$(dirname "$(readlink -f "$0")")
prefix=$(cd "$dir/../.." && pwd -P)
list="$dir/installed-files"

if [ ! -f "$list" ]; then
    echo "uninstall: $list is missing; nothing was removed" >&2
    exit 1
fi
if ! "$dir/vantrel-setup" uninstall "$dir"; then
    echo "uninstall: the setup library's removal steps failed; nothing was removed" >&2
    exit 1
fi

while IFS= read -r file; do
    case "$file" in
        "" | /* | ../* | */../* | */..) continue ;;  # only paths inside the prefix
    esac
    if [ -f "$prefix/$file" ] || [ -L "$prefix/$file" ]; then
        rm -f "$prefix/$file"
    fi
done < "$list"

for work in temp.lvl cancel_backup.lvl delete_backup.lvl; do
    rm -f "$dir/Kwix/$work"
done
for level in L0001.lvl L0002.lvl L0003.lvl; do
    # An empty file is no level: what answering No leaves behind.
    if [ -f "$dir/Kwix_UserLevel/$level" ] && [ ! -L "$dir/Kwix_UserLevel/$level" ] &&
       [ ! -s "$dir/Kwix_UserLevel/$level" ]; then
        rm -f "$dir/Kwix_UserLevel/$level"
    fi
done

# Folders of the program directory that are empty now, deepest first.
find "$dir" -depth -type d -empty -delete 2>/dev/null || true

if [ -d "$dir" ]; then
    echo "Vantrel is removed. Kept in $dir:"
    (cd "$dir" && find . -mindepth 1 ! -type d | sed 's|^\./|  |')
else
    echo "Vantrel is removed."
fi
