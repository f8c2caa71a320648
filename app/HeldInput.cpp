/*
 * Carries presses made while no screen takes input over to the first frame that does. beginFrame
 * and endFrame must bracket each handler: the first swaps a held tap into the input, and the
 * second lifts it again.
 */
#include "app/HeldInput.h"

namespace vantrel {

int32_t HeldInput::beginFrame(bool takesInput, InputState& input) {
    // Only a stylus that has just gone down counts as a press, so a touch held across many frames
    // is held once.
    const bool pressed = input.penDown && !penSeenDown_;
    penSeenDown_ = input.penDown;
    if (!takesInput) {
        if (pressed) {
            tapHeld_ = true;
            tapX_ = input.penX;
            tapY_ = input.penY;
        }
        return KeyNone;
    }
    const int32_t key = key_;
    key_ = KeyNone;
    if (!tapHeld_) return key;
    tapHeld_ = false;
    // The stylus is really down now, so that touch is seen as it is and the held tap is dropped.
    if (input.penDown) return key;
    tapGiven_ = true;
    // Clearing penWasDown makes the handler see a fresh touch-down, not a drag.
    input.penWasDown = false;
    input.penDown = true;
    input.prevPenX = input.penX;
    input.prevPenY = input.penY;
    input.penX = tapX_;
    input.penY = tapY_;
    return key;
}

void HeldInput::endFrame(InputState& input) {
    if (!tapGiven_) return;
    tapGiven_ = false;
    input.penWasDown = true;
    input.penDown = false;
}

}  // namespace vantrel
