// The pictures of the marks the board shows over its pieces, as the data
// generator draws them and the game cuts them.
#pragma once

#include <cstdint>

namespace vantrel {

// "Kwix\\hintring.png": the hint's ring growing out from the cell to tap, in
// HintRingFrames square frames of HintRingSize side by side; the upper row is its
// dark halo, the lower row the ring itself. A coverage mask: the red channel says
// how much of a pixel the ring covers, and the game paints it in its colours.
inline constexpr const char* HintRingFile = "Kwix\\hintring.png";
constexpr int32_t HintRingSize = 30;
constexpr int32_t HintRingFrames = 6;

// "Kwix\\stolen.png": the tag on the roof of a vehicle to be stolen, a square of
// StolenMarkSize: a gold key with a dark halo, keyed (TransparentKey) around it.
inline constexpr const char* StolenMarkFile = "Kwix\\stolen.png";
constexpr int32_t StolenMarkSize = 11;

}  // namespace vantrel
