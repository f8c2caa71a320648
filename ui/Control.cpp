/*
 * load and adoptImage set both rectangles and the picture, and release everything if the picture
 * fails. setState compares each report with the previous press state to set changed, and adds
 * auto-repeat pulses while the control is held. release returns every field it touches to its
 * default and frees the picture; the destructor calls it explicitly.
 */
#include "ui/Control.h"

#include <utility>

#include "base/MessageBox.h"
#include "base/Platform.h"
#include "graphics/Primitives.h"

namespace vantrel {

void Control::release() {
    rect = Rect{};
    homeRect = Rect{};
    next = nullptr;
    pressState = 0;
    previousPressState = 0;
    image.releaseImage();
}

bool Control::load(const Rect& rectangle, const std::string& imagePath, bool repeat) {
    autoRepeat = repeat;
    rect = rectangle;
    homeRect = rectangle;
    path = imagePath;
    // On failure, release clears the rectangle just set, so contains is false for a control that
    // failed to load.
    if (!image.loadImage(path)) {
        showMessage(formatMessage("Could not load control bitmap <%s>", path));
        release();
        return false;
    }
    return true;
}

bool Control::adoptImage(const Rect& rectangle, BitmapHandle bitmap, bool repeat) {
    autoRepeat = repeat;
    rect = rectangle;
    homeRect = rectangle;
    path.clear();
    if (!image.adopt(std::move(bitmap))) {
        release();
        return false;
    }
    return true;
}

void Control::setState(int32_t state, FramePtr frame) {
    const uint32_t now = platform().tickCount();
    // Auto-repeat example: held 200 ms after the last change, 200 > 180 sets changed, and the next
    // pulse needs another 181 ms or more.
    if (state == pressState) {
        changed = false;
        // Unsigned difference: correct across the wrap of the tick count.
        if (autoRepeat && now - lastChange > RepeatInterval) {
            changed = true;
            lastChange = now;
        }
    } else {
        changed = true;
        lastChange = now;
    }
    // The previous state is updated on every call, so after two equal reports it equals
    // pressState.
    previousPressState = pressState;
    pressState = state;
}

int32_t Control::getState() { return pressState; }

Control::~Control() { Control::release(); }

// Source position 0,0 is the top band of a banded picture.
bool Control::draw(FramePtr frame) { return blit(image.info, 0, 0, rect, frame, false); }

}  // namespace vantrel
