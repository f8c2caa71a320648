// The screen of a paused level: a rainy picture with ripples running over it and
// one wide Resume button along the bottom. The Pause state runs interactiveFrame
// (update, then the ripples) and acts on the command it returns.
#pragma once

#include <cstdint>

#include "graphics/Display.h"
#include "graphics/RippleEffect.h"
#include "graphics/SharedConstants.h"
#include "screens/PauseLayout.h"
#include "ui/Button.h"
#include "ui/Screen.h"

namespace vantrel {

inline constexpr const char* PauseBackgroundFile = "Kwix\\paused.jpg";

class PauseScreen : public Screen {
public:
    PauseScreen() = default;

    // One step (0..30) of the slide: the button moves out to the left.
    bool transition(bool inward, int32_t step, FramePtr frame) override;
    // Press tracking; Resume while the resume button is pressed.
    PauseCommand update(FramePtr frame);
    // Resume, with the button's click, for Enter, Space, A, Escape, B and P.
    PauseCommand keyCommand(int32_t key) const;
    ~PauseScreen() override;
    // The background and the button. False after a message when a picture is missing.
    bool load() override;
    void release() override;

    void drawControls(FramePtr frame);
    // One step of water over the picture above the button, with random drops and a
    // drop under the stylus.
    void animate(RippleEffect& ripples, FramePtr frame);
    // A whole interactive frame in the Pause state's order: update, then the water.
    PauseCommand interactiveFrame(RippleEffect& ripples, FramePtr frame);

    Button resumeButton;
};

}  // namespace vantrel
