// The wipe that uncovers an image from the top, one progress step per call.
#pragma once

#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

// Draws step `progress` (0..64; anything above 63 counts as 64) of the wipe of the
// image, taken from the source point, into the destination (exclusive). Each step
// sprinkles image pixels at random spacing over a band whose lower edge moves down
// with the progress and whose upper edge follows 15 steps behind, and lays the top
// eighth of the band down solid. `mode` is always 1; there is no other mode.
// False for a null frame or an image without pixels; true without drawing on a
// display that is not 16 bits per pixel.
bool revealWipe(const ImageInfo& image, int sourceX, int sourceY, const Rect& dest, int progress, int mode,
                FramePtr frame);

}  // namespace vantrel
