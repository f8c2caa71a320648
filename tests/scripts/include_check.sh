#!/bin/bash
# The include check passes on the tree as it stands and catches each kind of include that
# breaks the layers when one is planted in a copy of the tree.
#   include_check.sh SOURCE_DIR
set -eu
source_dir="$1"
check="$source_dir/scripts/check-includes.sh"

"$check" "$source_dir" >/dev/null || { "$check" "$source_dir"; echo "FAIL: the tree breaks its layers"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each case: the file to plant, the line it holds, the reason the check must print.
planted=(
    "graphics/Planted.cpp|#include \"app/GameApp.h\"|includes a folder above its own"
    "ui/Planted.h|#include <SDL2/SDL.h>|SDL outside the platform layer"
    "play/Planted.cpp|#include \"screens/MenuScreen.h\"|includes a neighbour on its own floor"
    "tests/Planted.cpp|#include \"platform/desktop/SdlPlatform.h\"|only the desktop program and its tests"
    "app/Planted.cpp|#include \"programs/headless/ScriptRunner.h\"|includes a program"
    "installhook/Planted.cpp|#include \"base/FilePaths.h\"|the setup library includes game code"
    "play/TapHistory.cpp|#include \"base/SoundCue.h\"|a rules file includes a sound header"
    "play/Level.cpp|#include \"play/VehicleSounds.h\"|a rules file includes a sound header"
    "play/StateIndex.h|#include \"graphics/Primitives.h\"|a rules file includes a graphics header"
)
mkdir -p "$scratch/tree"
(cd "$source_dir" && find base platform graphics data storage audio ui play screens app programs tools tests installhook \
    \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 cp --parents -t "$scratch/tree")
for entry in "${planted[@]}"; do
    IFS='|' read -r file line reason <<<"$entry"
    # A planted file stands in for a file of that name for its case only.
    [ -e "$scratch/tree/$file" ] && mv "$scratch/tree/$file" "$scratch/kept"
    printf '%s\n' "$line" >"$scratch/tree/$file"
    if "$check" "$scratch/tree" >"$scratch/out"; then
        echo "FAIL: the check passed with $line in $file"
        exit 1
    fi
    grep -q "^$file:1: $reason" "$scratch/out" || { echo "FAIL: no '$reason' for $file"; cat "$scratch/out"; exit 1; }
    [ "$(grep -c ': ' "$scratch/out")" -eq 1 ] || { echo "FAIL: more than the planted include reported"; cat "$scratch/out"; exit 1; }
    rm "$scratch/tree/$file"
    [ -e "$scratch/kept" ] && mv "$scratch/kept" "$scratch/tree/$file"
done
echo "PASS"
