// The hardest start for a set of vehicles on their lines. Every arrangement of the
// vehicles along their lines (no overlaps, none on an exit) is a position of the
// cluster; the search follows every tap from all of them, then goes breadth first
// backwards from every won position, which gives each position the taps of its
// shortest win. The arrangement farthest from any win is the level's start.
#pragma once

#include <cstdint>

#include "play/Solver.h"

namespace vantrel {

namespace levelgen {

struct ClusterLimits {
    uint64_t maxArrangements = 250'000;
    uint64_t maxPositions = 1'500'000;
};

struct HardestStart {
    bool found = false;          // false: the cluster is too large, or nothing can be won
    solver::Board board;         // the vehicles where the hardest start puts them
    int taps = 0;                // its shortest win
    uint64_t arrangements = 0;   // of the vehicles on their lines
    uint64_t positions = 0;      // reachable from any arrangement
    uint64_t reachable = 0;      // reachable from the hardest start
};

HardestStart findHardestStart(const solver::Board& board, const ClusterLimits& limits = {});

}  // namespace levelgen

}  // namespace vantrel
