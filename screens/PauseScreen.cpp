#include "screens/PauseScreen.h"

#include "base/GameState.h"
#include "base/InputState.h"
#include "ui/ControlSlide.h"

bool PauseScreen::load() {
    if (!loadBackground(PauseBackgroundFile)) return false;
    return resumeButton.load(Rect{0, 278, 240, 320}, "Kwix\\resume.png", false) && addControl(&resumeButton);
}

void PauseScreen::release() {
    resumeButton.release();
    Screen::release();
}

PauseScreen::~PauseScreen() { PauseScreen::release(); }

bool PauseScreen::update(FramePtr frame) {
    if (!Screen::update(frame)) return false;
    if (resumeButton.getState() == 1) pendingCommand = PauseResume;
    return true;
}

bool PauseScreen::transition(bool inward, int32_t step, FramePtr frame) {
    // The next pause shows no button still held from the tap that resumed.
    if (inward && step == 0 && pressedControl) {
        pressedControl->setState(0, nullptr);
        pressedControl = nullptr;
    }
    const int32_t offset = slideOffset(inward, step, resumeButton.homeRect.width() + 10);
    slideControl(resumeButton, -offset, background.info, frame);
    resumeButton.draw(frame);
    return true;
}

void PauseScreen::drawControls(FramePtr frame) { resumeButton.draw(frame); }

void PauseScreen::animate(RippleEffect& ripples, FramePtr frame) {
    ripples.step(background.info, ShortRippleArea, true, currentStylus(), frame);
}

bool PauseScreen::interactiveFrame(RippleEffect& ripples, FramePtr frame) {
    const bool ok = update(frame);
    animate(ripples, frame);
    return ok;
}
