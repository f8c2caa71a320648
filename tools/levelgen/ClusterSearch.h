// The hardest start for a set of vehicles on their lines. Every arrangement of the
// vehicles along their lines (no overlaps, none on an exit) is a position of the
// cluster; each gets the taps of its shortest win, and the arrangement farthest
// from any win is the level's start (the first in the order of their codes, when
// several are as far).
//
// The distances are found backwards from the wins without storing a single tap:
// the positions are split into layers by which vehicles have left the board
// (gone through an exit, or driven off an edge: either way a vehicle that does
// not count for the win is simply out of the game), the layers with more
// vehicles gone come first, and within a layer the positions one tap before a
// position are found by sliding one vehicle back to where it could have come
// from. Only the arrangements of each layer are numbered, in flat tables.
#pragma once

#include <cstdint>

#include "play/Solver.h"

namespace vantrel {

namespace levelgen {

struct ClusterLimits {
    uint64_t maxArrangements = 250'000;
    uint64_t maxPositions = 1'500'000;   // searched, over all layers
    uint64_t maxReachable = UINT64_MAX;  // counting those reachable from the start stops past this
};

struct HardestStart {
    bool found = false;          // false: the cluster is too large, or nothing can be won
    solver::Board board;         // the vehicles where the hardest start puts them
    int taps = 0;                // its shortest win
    uint64_t arrangements = 0;   // of the vehicles on their lines
    uint64_t positions = 0;      // searched to find it
    uint64_t reachable = 0;      // reachable from the hardest start (maxReachable + 1: more)
};

HardestStart findHardestStart(const solver::Board& board, const ClusterLimits& limits = {});

}  // namespace levelgen

}  // namespace vantrel
