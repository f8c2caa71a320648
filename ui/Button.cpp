/*
 * Push buttons take their press tracking from Control. Toggle buttons keep their own edge
 * detection, flip toggleValue on each new press, and draw the band that matches the current
 * highlight.
 */
#include "ui/Button.h"

#include "base/Platform.h"
#include "base/SoundCue.h"
#include "graphics/Primitives.h"

namespace vantrel {

void Button::setState(int32_t state, FramePtr frame) {
    if (!isToggle) {
        Control::setState(state, frame);
        if (changed && state == 1) playCue(ButtonClickSound);
    } else if (state == 1) {
        // Only a change from not pressed to pressed flips the value, so repeated state-1 calls
        // while held change nothing.
        if (pressState != 1) {
            previousPressState = pressState;
            pressState = 1;
            changed = true;
            lastChange = platform().tickCount();
            toggleValue = !toggleValue;
            playCue(ButtonClickSound);
        }
    } else {
        pressState = 0;
    }
    if (changed) draw(frame);
}

int32_t Button::getState() {
    if (!isToggle) return pressState;
    previousPressState = 1;
    return toggleValue ? 1 : 0;
}

Button::~Button() { Control::release(); }

bool Button::draw(FramePtr frame) {
    const bool highlighted = isToggle ? toggleValue : pressState == 1;
    const int32_t band = highlighted ? 1 : 0;
    // The band number picks the source row; for example, with a picture 90 pixels high, band 1 is
    // read from y = 30.
    return blit(image.info, 0, band * bandHeight(), rect, frame, false);
}

}  // namespace vantrel
