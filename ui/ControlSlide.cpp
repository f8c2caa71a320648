#include "ui/ControlSlide.h"

#include <algorithm>

#include "graphics/Primitives.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

int32_t trailingSlideOffset(bool inward, int32_t step, int32_t distance) {
    if (distance <= 0) return 0;
    const int64_t s = std::clamp<int32_t>(step, 0, 30);
    const int64_t d = distance;
    const int64_t offset = inward ? d * (22 - s) / 30 : d * s * s / 841;
    return static_cast<int32_t>(std::clamp<int64_t>(offset, 0, d));
}

void slideControl(Control& control, int32_t dx, const ImageInfo& background, FramePtr frame) {
    const Rect from = control.rect;
    const Rect home = control.homeRect;
    const Rect to{home.left + dx, home.top, home.right + dx, home.bottom};
    // A sideways move leaves one strip open; anything else leaves the whole old place.
    Rect open = from;
    if (from.top == to.top && from.bottom == to.bottom && from.width() == to.width()) {
        if (to.left > from.left)
            open.right = std::min(from.right, to.left);
        else
            open.left = std::max(from.left, to.right);
    }
    // Clipped here so that the picture is read at the same place as the screen is
    // written (the blit would start its source at the picture's edge instead).
    open.left = std::max(open.left, ScreenRect.left);
    open.top = std::max(open.top, ScreenRect.top);
    open.right = std::min(open.right, ScreenRect.right);
    open.bottom = std::min(open.bottom, ScreenRect.bottom);
    if (open.left < open.right && open.top < open.bottom) blit(background, open.left, open.top, open, frame, false);
    control.rect = to;
}

}  // namespace vantrel
