// Repainting what sliding controls uncover: a horizontal band of the screen is
// copied again from the full-screen picture behind it, except where controls
// are drawn now.
#pragma once

#include <initializer_list>

#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

// Blits the picture (source point = screen point) into the band (exclusive),
// leaving out the columns of every kept rectangle that meets the band; each is
// left out over the whole height of the band, so the caller chooses bands that
// its rectangles span. False without a frame or picture pixels.
bool repaintAround(const ImageInfo& picture, const Rect& band, std::initializer_list<Rect> kept, FramePtr frame);

}  // namespace vantrel
