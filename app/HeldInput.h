// What the player presses while no screen takes it: screens take keys and taps only
// at their interactive frames, not while they slide in or out or their picture is
// revealed. The last key and the last tap made meanwhile (pressed and lifted before
// a screen took it) are held, and handed to the first frame that takes input; the
// tap as the stylus touching down at its place for that frame. A stylus still down
// by then is seen by the screen as it is.
#pragma once

#include <cstdint>

#include "base/InputState.h"

namespace vantrel {

class HeldInput {
public:
    // A key pressed since the last frame (a GameKey; KeyNone: none): the last one is kept.
    void press(int32_t key) {
        if (key != KeyNone) key_ = key;
    }
    // Before a frame's handler runs. Where the frame takes no input, a new press of
    // the stylus is held and KeyNone returned; where it takes input, the key held is
    // returned and a tap held is put into the input as the stylus down at its place.
    int32_t beginFrame(bool takesInput, InputState& input);
    // After the handler: a tap given to it is over, the stylus up again.
    void endFrame(InputState& input);

private:
    int32_t key_ = KeyNone;
    bool penSeenDown_ = false;
    bool tapHeld_ = false;
    bool tapGiven_ = false;
    int32_t tapX_ = 0;
    int32_t tapY_ = 0;
};

}  // namespace vantrel
