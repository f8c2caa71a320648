// The game's icon for the desktop's menus and its window: a taxi on its way out
// through an exit, built from the game's own bricks, on a rounded tile.
#pragma once

#include <memory>

#include "tools/datagen/Art.h"

namespace vantrel {

namespace iconart {

// The size of the window's icon (vantrel.png beside the program).
constexpr int Size = 128;
// The sizes an installation puts into the icon theme.
constexpr int ThemeSizes[] = {48, 64, 128, 256};

// size x size with alpha; null when a brick it uses has no drawing. From 64
// pixels up the bricks are whole multiples of their own pixels (64: as they are,
// 128: twice, 256: four times); smaller icons are the 128 one scaled down smoothly.
std::unique_ptr<art::Canvas> makeIcon(int size = Size);

}  // namespace iconart

}  // namespace vantrel
