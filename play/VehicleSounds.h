// The sound cues of a tapped vehicle, from what the board reports of the tap: the
// exit sound when its path leads off the board and the horn when it cannot move. Cars (fewer than 3 bricks) and trucks
// each have their own variants, drawn at random.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/TapReport.h"

namespace vantrel {

// A variant 1..choices: r = nextRandom() * (choices + 1) / 32767, drawn again
// until it lies in range.
int32_t drawCueVariant(int32_t choices);

// Cue names for a vehicle of the given length, with a freshly drawn variant.
std::string exitCueName(int32_t length);
std::string hornCueName(int32_t length);

// The cues of one tap, in the order of its report: the horn of a vehicle that
// cannot go, the exit sound of one that drives off the board, nothing for one
// that drives on it. Each cue's variant is drawn as it is named, so the cues
// come out of the random generator in the order the vehicles were tapped.
std::vector<std::string> tapCueNames(const TapReport& report);
// Plays the cues of a tap.
void playTapCues(const TapReport& report);

}  // namespace vantrel
