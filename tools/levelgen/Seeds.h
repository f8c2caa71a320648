// Where the search for each maker's level starts. Found by `vantrel-levelgen
// OUTDIR --search`, which prints a new table; with these the build finds every
// level at its first attempt. A level whose seed no longer fits (after a change
// of the generator) is still found by trying the following seeds, only slower.
#pragma once

#include <cstdint>

namespace levelgen {

inline constexpr uint64_t levelSeeds[] = {0};

}  // namespace levelgen
