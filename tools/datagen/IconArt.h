// The game's icon for the desktop's menus: a taxi on its way out through an exit,
// built from the game's own bricks at twice their size, on a rounded tile.
#pragma once

#include <memory>

#include "tools/datagen/Art.h"

namespace iconart {

constexpr int Size = 128;

// Size x Size with alpha; null when a brick it uses has no drawing.
std::unique_ptr<art::Canvas> makeIcon();

}  // namespace iconart
