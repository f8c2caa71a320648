// The time limit of a generated level, from its shortest win: the driving time of
// its taps, plus time to read the board and to think that grows with the taps,
// so that a player who finds the shortest win has at least a quarter of the
// time left.
#pragma once

#include "play/Solver.h"

namespace vantrel {

namespace levelgen {

// Whole seconds, a multiple of 5, at least 20.
int timeLimitFor(const solver::Result& shortestWin);

}  // namespace levelgen

}  // namespace vantrel
