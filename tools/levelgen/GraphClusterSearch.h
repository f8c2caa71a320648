// The hardest start found the plain way: every position reachable from every
// arrangement is numbered, the taps between them stored, and the distances to a
// win found breadth first backwards over the stored taps. Slow and greedy for
// memory, but simple enough to trust: the fast search (ClusterSearch) is checked
// against it.
#pragma once

#include "tools/levelgen/ClusterSearch.h"

namespace vantrel {

namespace levelgen {

// As findHardestStart; `positions` counts every position reachable from any
// arrangement, and the limit on positions applies to them.
HardestStart findHardestStartThroughGraph(const solver::Board& board, const ClusterLimits& limits = {});

}  // namespace levelgen

}  // namespace vantrel
