// Reading a push button once per frame in a screen's update. A button keeps the
// state of its last notification, and the screen does not notify it while the
// stylus is held down off every control; so a reading marks what it has seen,
// and a press the stylus has slid away from does not count again.
#pragma once

#include "ui/Button.h"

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
