// The sound cues of a tapped vehicle: the exit sound when its path leads off the
// board and the horn when it cannot move. Cars (fewer than 3 bricks) and trucks
// each have their own variants, drawn at random.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

// A variant 1..choices: r = nextRandom() * (choices + 1) / 32767, drawn again
// until it lies in range.
int32_t drawCueVariant(int32_t choices);

// Cue names for a vehicle of the given length, with a freshly drawn variant.
std::string exitCueName(int32_t length);
std::string hornCueName(int32_t length);

}  // namespace vantrel
