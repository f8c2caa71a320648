// The dissolve that moves the screen towards an image, fastest where a mask is bright.
#pragma once

#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

// Moves every screen pixel of the destination (exclusive) towards the image pixel
// at the same place: with w = (mask red 0..31) * strength >> 5, each channel d
// becomes d + ((s - d) * w >> 8). Image and mask are read at the same source point.
// False for a null frame or an image or mask without pixels; true without drawing
// on a display that is not 16 bits per pixel.
bool maskedDissolve(const ImageInfo& image, const ImageInfo& mask, int sourceX, int sourceY, const Rect& dest,
                    int strength, FramePtr frame);

}  // namespace vantrel
