// Reading level files with the game's own readers into the solver's board,
// without the pictures the game would load.
#pragma once

#include <string>

#include "data/ItemCollection.h"
#include "play/Solver.h"

namespace vantrel {

namespace solver {

// Loads the item packs of "Kwix_Level" under the program directory and gives every
// item the id of its first brick, which the game learns when it loads the brick
// pictures; the tools need no pictures. False after a message.
bool loadItemsWithoutPictures(ItemCollection& items);

// Loads the level file (plain or scrambled) with the items; false with a reason.
bool loadBoard(const std::string& path, ItemCollection& items, Board& out, std::string& error);

}  // namespace solver

}  // namespace vantrel
