// Reads a level file with the game's own readers into the solver's board.
#pragma once

#include <string>

#include "tools/solver/Solver.h"

class ItemCollection;
class Level;

namespace solver {

// The board of a level that the game has loaded.
Board boardOfLevel(const Level& level);

// Loads the level file (plain or scrambled) with the items; false with a reason.
bool loadBoard(const std::string& path, ItemCollection& items, Board& out, std::string& error);

// Screen point of the centre of a board cell.
int cellCentreX(int col);
int cellCentreY(int row);

}  // namespace solver
