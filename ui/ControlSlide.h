// Helpers of the screens' slide animations, beside Screen::slideOffset: the easing
// of a second group of controls that trails the first, and the move of a control
// that repaints what it uncovers.
#pragma once

#include <cstdint>

#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "ui/Control.h"

namespace vantrel {

// Offset of a trailing group at step (0..30) over a distance: sliding in
// distance * (22 - step) / 30 (home from step 22 on), sliding out
// distance * step^2 / 841, kept within 0..distance.
int32_t trailingSlideOffset(bool inward, int32_t step, int32_t distance);

// Puts the control at its home rectangle moved dx pixels sideways and draws the
// background (a full-screen picture) over the part of its previous place that it
// no longer covers. The control itself is not drawn.
void slideControl(Control& control, int32_t dx, const ImageInfo& background, FramePtr frame);

}  // namespace vantrel
