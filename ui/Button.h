// A control with a three-band picture (normal, pressed or on, unused), a click
// sound, and optionally toggle behaviour: every press flips its value.
#pragma once

#include "ui/Control.h"

namespace vantrel {

// The click of every press.
inline constexpr const char* ButtonClickSound = "Kwix\\Tick1.wav";

class Button : public Control {
public:
    Button() = default;

    // Push button: the control's state tracking, a click when pressed (and with
    // every auto-repeat pulse). Toggle: a press flips `toggleValue` once and
    // clicks; holding does nothing more. Redraws when `changed` is set.
    void setState(int32_t state, FramePtr frame) override;
    // Push button: `pressState`. Toggle: 1 when on, else 0 (and the previous state
    // reads as pressed).
    int32_t getState() override;
    ~Button() override;
    // Band 1 when highlighted (toggle on, push button pressed), else band 0.
    bool draw(FramePtr frame) override;

    // Height of one of the three bands of the picture.
    int32_t bandHeight() const { return image.info.height / 3; }

    bool toggleValue = false;
    bool isToggle = false;
};

}  // namespace vantrel
