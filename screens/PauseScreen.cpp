/*
 * Loads the pause picture and its single Resume button, turns a held button or a pause key into
 * Resume, slides the button off to the left during transitions, and runs the ripples once per
 * interactive frame.
 */
#include "screens/PauseScreen.h"

#include "base/InputState.h"
#include "base/SoundCue.h"
#include "ui/ControlSlide.h"

namespace vantrel {

bool PauseScreen::load() {
    if (!loadBackground(PauseBackgroundFile)) return false;
    const auto& resume = placeOf(PauseLayout, PauseControl::Resume);
    return resumeButton.load(resume.rect, resume.picture, false) && addControl(&resumeButton);
}

void PauseScreen::release() {
    resumeButton.release();
    Screen::release();
}

// Calls this class's release by name, so the button is freed before Screen::release runs.
PauseScreen::~PauseScreen() { PauseScreen::release(); }

PauseCommand PauseScreen::update(FramePtr frame) {
    trackPen(frame);
    // State 1 is the held state, so Resume is reported on every frame the button stays down.
    return resumeButton.getState() == 1 ? placeOf(PauseLayout, PauseControl::Resume).command : PauseCommand::None;
}

PauseCommand PauseScreen::keyCommand(int32_t key) const {
    if (!isConfirmKey(key) && !isBackKey(key) && key != KeyPause) return PauseCommand::None;
    playCue(ButtonClickSound);
    return PauseCommand::Resume;
}

bool PauseScreen::transition(bool inward, int32_t step, FramePtr frame) {
    // The next pause shows no button still held from the tap that resumed.
    if (inward && step == 0 && pressedControl) {
        pressedControl->setState(0, nullptr);
        pressedControl = nullptr;
    }
    // The button is 240 wide, so the slide distance is 250, which carries it fully past the left
    // edge.
    const int32_t offset = slideOffset(inward, step, resumeButton.homeRect.width() + 10);
    slideControl(resumeButton, -offset, background.info, frame);
    resumeButton.draw(frame);
    return true;
}

void PauseScreen::drawControls(FramePtr frame) { resumeButton.draw(frame); }

void PauseScreen::animate(RippleEffect& ripples, FramePtr frame) {
    ripples.step(background.info, ShortRippleArea, true, currentStylus(), frame);
}

PauseCommand PauseScreen::interactiveFrame(RippleEffect& ripples, FramePtr frame) {
    const PauseCommand command = update(frame);
    animate(ripples, frame);
    return command;
}

}  // namespace vantrel
