// Reads a level file with the game's own readers into the solver's board.
#pragma once

#include <string>

#include "tools/solver/Solver.h"

namespace vantrel {

class ItemCollection;
class Level;

namespace solver {

// Loads the item packs of "Kwix_Level" under the program directory and gives every
// item the id of its first brick, which the game learns when it loads the brick
// pictures; the tools need no pictures. False after a message.
bool loadItemsWithoutPictures(ItemCollection& items);

// The board of a level that the game has loaded.
Board boardOfLevel(const Level& level);

// Loads the level file (plain or scrambled) with the items; false with a reason.
bool loadBoard(const std::string& path, ItemCollection& items, Board& out, std::string& error);

// Screen point of the centre of a board cell.
int cellCentreX(int col);
int cellCentreY(int row);

}  // namespace solver

}  // namespace vantrel
