// Moves the pixels of a screen rectangle sideways, as a ticker moves its text.
#pragma once

#include <cstdint>

#include "graphics/Display.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

// Every row of the rectangle (exclusive, clipped to the screen) moves n pixels to
// the left: each pixel from the left edge up to the right edge minus n takes the
// value of the pixel n columns to its right. The last n columns keep what they
// had, for the caller to draw into. A negative n moves the other way. False for
// a null frame; true without drawing on a display that is not 16 bits per pixel.
bool scrollSideways(const Rect& rect, int32_t n, FramePtr frame);

}  // namespace vantrel
