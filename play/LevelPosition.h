// The solver's view of a level: its board with every vehicle at home, and the
// position of the vehicles as they stand now, so that the solver answers for the
// very board the player sees.
#pragma once

#include <cstdint>
#include <vector>

#include "play/Solver.h"

namespace vantrel {

class Level;

namespace solver {

// The grid's cells and every vehicle at its home position, in list order. A
// vehicle's length is its item's number of brick files, so that the tools need
// no pictures.
Board boardOfLevel(const Level& level);

// Where each vehicle of the level stands, as codes of PositionModel over
// boardOfLevel: a vehicle that drives counts where its move ends, and one that
// leaves, or whose way crosses or stands on an exit cell, as gone. False when a
// vehicle stands where the model cannot place it (off its own line, partly off
// the board, between cells at rest, or beyond an obstacle from home).
bool positionOfLevel(const Level& level, const Board& board, std::vector<uint8_t>& at);

}  // namespace solver

}  // namespace vantrel
