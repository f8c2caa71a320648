/*
 * Controls are kept as a singly linked list through Control::next, appended by addControl in the
 * order added. trackPen gives the pen to the first control in that list under it and remembers it
 * in pressedControl until the lift or a slide onto another control. release empties the list
 * without releasing the controls themselves, then frees the background. The two offset functions
 * map a slide step of 0..30 to an eased distance.
 */
#include "ui/Screen.h"

#include <algorithm>

#include "base/InputState.h"
#include "base/MessageBox.h"

namespace vantrel {

// The base screen has no animation and reports true at every step.
bool Screen::transition(bool inward, int32_t step, FramePtr frame) { return true; }

void Screen::trackPen(FramePtr frame) {
    // Lifting the pen releases the remembered control once and forgets it.
    if (!inputState.penDown) {
        if (pressedControl) {
            pressedControl->setState(0, frame);
            pressedControl = nullptr;
        }
        return;
    }
    const int32_t x = inputState.penX;
    const int32_t y = inputState.penY;
    // The first match in list order wins, so where controls overlap, the one added earlier takes
    // the press.
    for (Control* c = controls; c; c = c->next) {
        if (!c->contains(x, y)) continue;
        if (c != pressedControl) {
            // Sliding from one control onto another releases the first.
            if (pressedControl) pressedControl->setState(0, frame);
        }
        // This is called on every frame the pen is held, which drives Control's auto-repeat
        // timing.
        c->setState(1, frame);
        pressedControl = c;
        break;
    }
    // Down on no control: a control pressed earlier stays pressed until the lift.
}

Screen::~Screen() { Screen::release(); }

bool Screen::load() { return true; }

void Screen::release() {
    clearControls();
    pressedControl = nullptr;
    background.releaseImage();
}

bool Screen::addControl(Control* control) {
    if (!control) return false;
    Control* last = nullptr;
    // Walks to the tail; a control already in the list is refused and count is unchanged.
    for (Control* c = controls; c; c = c->next) {
        if (c == control) return false;
        last = c;
    }
    control->next = nullptr;  // a link left from an earlier list must not come along
    if (last)
        last->next = control;
    else
        controls = control;
    ++count;
    return true;
}

void Screen::clearControls() {
    // The links inside the old list are left as they are; addControl clears a control's link when
    // it is added again.
    controls = nullptr;
    count = 0;
}

bool Screen::loadBackground(const std::string& path) {
    if (background.loadImage(path)) return true;
    showMessage(formatMessage("Error: could not load bitmap <%s>", path));
    background.releaseImage();
    return false;
}

int32_t Screen::slideOffset(bool inward, int32_t step, int32_t distance) {
    if (distance <= 0) return 0;
    const int64_t c = distance;
    const int64_t a = std::clamp<int32_t>(step, 0, 30);
    // Inward eases as a square: with distance 240, step 15 gives 225 * 240 / 841 = 64, and step 30
    // gives 0. Outward starts at 8/30 of the distance and reaches it at step 22.
    const int64_t offset = inward ? (30 - a) * (30 - a) * c / 841 : (a + 8) * c / 30;
    return static_cast<int32_t>(std::clamp<int64_t>(offset, 0, c));
}

int32_t Screen::swappedSlideOffset(bool inward, int32_t step, int32_t distance) {
    if (distance <= 0) return 0;
    const int64_t c = distance;
    const int64_t a = std::clamp<int32_t>(step, 0, 30);
    // The reverse easing: inward is linear and reaches home at step 22, because negative values
    // are clamped to 0 (with distance 240, step 11 gives 88). Outward is quadratic.
    const int64_t offset = inward ? (22 - a) * c / 30 : a * a * c / 841;
    return static_cast<int32_t>(std::clamp<int64_t>(offset, 0, c));
}

}  // namespace vantrel
