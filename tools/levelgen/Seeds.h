// Where the search for each maker's level starts. Found by `vantrel-levelgen
// OUTDIR --search`, which prints a new table; with these the build finds every
// level at its first attempt. A level whose seed no longer fits (after a change
// of the generator) is still found by trying the following seeds, only slower.
#pragma once

#include <cstdint>

namespace levelgen {

inline constexpr uint64_t levelSeeds[] = {
    0, 2000, 3000, 4000, 5002, 6000, 7001, 8001,
    9000, 10000, 11004, 12000, 13003, 14004, 15000, 16004,
    17003, 18000, 19005, 20000, 21000, 22001, 23003, 24000,
    25004, 26004, 27003, 28004, 29003, 30002, 31003, 32001,
    33010, 34000, 35002, 36001, 37001, 38003, 39000, 40007,
    41000, 42004, 43000, 44007, 45008, 46000, 47002, 48006,
    49000, 50022, 51013, 52012, 53003, 54005, 55002, 56001,
    57006, 58003, 59009, 60014,
};

}  // namespace levelgen
