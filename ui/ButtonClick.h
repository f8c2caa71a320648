// How a screen reads and shows its push buttons. A button keeps the state of its
// last notification, and the screen does not notify it while the stylus is held
// down off every control, nor at all while the screen is away; so a reading
// marks what it has seen (a press the stylus has slid away from does not count
// again), and a screen drawn whole shows its buttons at rest.
#pragma once

#include "ui/Button.h"

namespace vantrel {

// True on the frame a press begins (pressed, and not pressed before). The press
// is then marked as seen.
inline bool takeClick(Button& button) {
    const bool clicked = button.getState() == 1 && button.previousPressState != 1;
    button.previousPressState = button.pressState;
    return clicked;
}

// True while pressed on a frame that reported a change: the press itself and,
// for an auto-repeat button held on it, every repeat pulse. The pulse is spent.
inline bool takePulse(Button& button) {
    const bool fired = button.getState() == 1 && button.changed;
    button.changed = false;
    return fired;
}

// Band 0, whatever the button's last press state: for screens drawn whole, as in
// their slides, where a press from the previous visit is not over yet.
inline bool drawAtRest(Button& button, FramePtr frame) { return button.Control::draw(frame); }

}  // namespace vantrel
