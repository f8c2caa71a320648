// The band at the foot of the contact sheet that shows the maker's levels: the
// shortest win and the time limit of every level. The data generator leaves the
// band empty, since the levels are designed after it has run; the level generator
// draws its collection into it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/Art.h"

namespace vantrel {

namespace contactsheet {

constexpr int LevelBandHeight = 430;

struct LevelFigures {
    int number = 0;
    int taps = 0;            // shortest win
    int seconds = 0;         // time limit
    int drivingSeconds = 0;  // of the shortest win, rounded up
    uint64_t positions = 0;  // reachable from the start
};

// Draws the band over the full width of the sheet from `top` down; without
// figures it says that the levels are still to come.
void drawLevelBand(art::Canvas& sheet, int top, const std::vector<LevelFigures>& levels);

// Redraws the band at the foot of the contact sheet PNG at path, in place.
bool addLevelCurve(const std::string& path, const std::vector<LevelFigures>& levels, std::string& error);

}  // namespace contactsheet

}  // namespace vantrel
