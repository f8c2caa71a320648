// The screen a level is played on: the picture "Kwix\\game.png" with the board in
// its upper part, four buttons in two rows below the board, the sound and music
// toggles in the top-left corner and the countdown clock in the top bar. The play
// state drives it: it slides the screen in and out, draws the clock and runs the
// update every play frame, and asks the clock and the toggles.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/Display.h"
#include "play/GameScreenLayout.h"
#include "ui/Button.h"
#include "ui/Clock.h"
#include "ui/Screen.h"

namespace vantrel {

class GameScreen : public Screen {
public:
    // The clock's limit until a level's limit is set (ms).
    static constexpr int32_t InitialLimit = 60000;

    GameScreen() = default;

    // One step (0..30) of the slide. The upper row (restart, menu) and the lower
    // row (pause, exit) move apart sideways with different easings, the strips
    // they uncover repainted from the background; the toggles stay in place and
    // the clock fades in or out. Sliding in at step 1 plays "Kwix\\MenuOpen.wav".
    bool transition(bool inward, int32_t step, FramePtr frame) override;
    // Press tracking, then the command of the button clicked in this frame
    // (asked exit, menu, pause, restart: the last one clicked wins).
    GameCommand update(FramePtr frame);
    // The command a tap on the control gives; None for the toggles and the clock.
    GameCommand commandOf(const Control& control) const;
    // The command of a key, with its button's click: Escape, B and P pause, R
    // restarts, H and the gamepad's hint button ask for a hint (without a
    // click). M and S flip the music and sound toggles (drawn into the frame)
    // and give None. U, Backspace, Delete and Z (Ctrl+Z) take back a tap, without
    // a click: the play clicks when there was one to take back. The arrows and
    // Enter are the board cursor's.
    GameCommand keyCommand(int32_t key, FramePtr frame);
    ~GameScreen() override;
    // The background, the buttons, the toggles and the clock; false (after the
    // loader's message) when any of them cannot be loaded.
    bool load() override;
    // Frees the pictures of the background and of every control.
    void release() override;

    // The countdown. A limit below 1 ms (a level without one) plays as
    // Level::DefaultTimeLimit (Level::playedTimeLimit).
    void setTimeLimit(int32_t milliseconds);
    void restartClock();
    // Pausing a paused clock or resuming a running one does nothing.
    void pauseClock();
    void resumeClock();
    bool timeUp() const;
    // Takes time off the countdown at once and draws it; it never goes below 0,
    // and a countdown taken to 0 has run out.
    void takeTime(int32_t milliseconds, FramePtr frame);
    // Advances the countdown from the tick count and redraws it when it changed.
    void drawClock(FramePtr frame);
    // The time used so far in words ("1 minute and 5 seconds").
    std::string elapsedTimePhrase() const;
    // The time used so far (ms).
    int32_t elapsedMilliseconds() const;

    // The toggles show the settings; setting them does not draw.
    void setMusicOff(bool off) { musicToggle.toggleValue = off; }
    void setSoundOff(bool off) { soundToggle.toggleValue = off; }
    bool musicOff() const { return musicToggle.toggleValue; }
    bool soundOff() const { return soundToggle.toggleValue; }

    Button restartButton;  // upper row, left
    Button pauseButton;    // lower row, left
    Button menuButton;     // upper row, right
    Button exitButton;     // lower row, right
    Button musicToggle;
    Button soundToggle;
    Clock clock;

private:
    // The button a row of the layout makes; null for the clock.
    Button* buttonOf(GameControl control);
    const Button* buttonOf(GameControl control) const;
    void releaseControls();
};

}  // namespace vantrel
