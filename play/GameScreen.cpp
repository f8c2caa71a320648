/*
 * Builds the play screen's controls from GameScreenLayout, turns button clicks and keys into
 * GameCommand values, animates the slide in and out, and wraps the countdown clock for the play
 * state. load must run first: it fills the control list in layout order, and the clock is added
 * last. buttonOf links each layout row to its member button, and commandOf searches the layout by
 * button address, so the layout table is the only place a command is tied to a button.
 */
#include "play/GameScreen.h"

#include <algorithm>
#include <initializer_list>

#include "base/InputState.h"
#include "base/SoundCue.h"
#include "graphics/BitmapFont.h"
#include "graphics/RepaintAround.h"
#include "play/Level.h"
#include "ui/ButtonClick.h"

namespace vantrel {

namespace {

constexpr const char* Background = "Kwix\\game.png";
constexpr const char* SlideSound = "Kwix\\MenuOpen.wav";

// The two button rows take their heights from the layout's left-hand buttons. The right-hand
// buttons share these rows.
constexpr Rect RestartRect = placeOf(GameScreenLayout, GameControl::Restart).rect;
constexpr Rect PauseRect = placeOf(GameScreenLayout, GameControl::Pause).rect;

// The full-width strips of the two button rows.
constexpr Rect UpperRow{0, RestartRect.top, ScreenWidth, RestartRect.bottom};
constexpr Rect LowerRow{0, PauseRect.top, ScreenWidth, PauseRect.bottom};

// Moves a rectangle sideways only; a negative dx moves it left.
Rect shifted(const Rect& r, int32_t dx) { return Rect{r.left + dx, r.top, r.right + dx, r.bottom}; }

}  // namespace

// Always returns true. Each step places the buttons, repaints the strips they leave behind,
// redraws the buttons and toggles, and then draws the clock.
bool GameScreen::transition(bool inward, int32_t step, FramePtr frame) {
    if (inward && step == 1) playCue(SlideSound);

    // Both rows slide by the same distance: the restart button's home width plus 10.
    const int32_t distance = restartButton.homeRect.width() + 10;
    const int32_t upper = slideOffset(inward, step, distance);
    const int32_t lower = swappedSlideOffset(inward, step, distance);
    // The left buttons take the negated offset and the right buttons the positive one, so each row
    // parts (or closes) from its middle.
    restartButton.rect = shifted(restartButton.homeRect, -upper);
    menuButton.rect = shifted(menuButton.homeRect, upper);
    pauseButton.rect = shifted(pauseButton.homeRect, -lower);
    exitButton.rect = shifted(exitButton.homeRect, lower);

    const ImageInfo& picture = background.info;
    // The strips are repainted before the buttons are drawn, so the buttons end up on top of the
    // background.
    repaintAround(picture, UpperRow, {restartButton.rect, menuButton.rect}, frame);
    repaintAround(picture, LowerRow, {pauseButton.rect, exitButton.rect}, frame);
    for (Button* b : {&restartButton, &menuButton, &pauseButton, &exitButton}) drawAtRest(*b, frame);
    musicToggle.draw(frame);
    soundToggle.draw(frame);

    // Steps above 30 count as 30 and steps below 0 as 0. For example, step 15 gives 15*255/30 =
    // 127, so the clock is at about half strength both ways.
    const int32_t fade = std::clamp<int32_t>(step, 0, 30) * 255 / 30;
    const int32_t strength = inward ? fade : 255 - fade;
    if (!inward) {
        // Whatever ended the play, the clock leaves showing where it stood.
        clock.drawText(strength, 0, frame);
        return true;
    }
    // Coming in, the clock follows the tick count (it may have just been
    // restarted, or it runs on through a restart). It draws itself only when its
    // value changes, and not at all while paused: the fade must show every step.
    const int32_t before = clock.value;
    clock.tick(strength, frame);
    if (clock.isPaused() || clock.value == before) clock.drawText(strength, 0, frame);
    return true;
}

// Press tracking runs before any click is taken. Later buttons in this order overwrite earlier
// ones, so restart wins over the others. The toggles are not polled here.
GameCommand GameScreen::update(FramePtr frame) {
    trackPen(frame);
    GameCommand command = GameCommand::None;
    for (Button* b : {&exitButton, &menuButton, &pauseButton, &restartButton})
        if (takeClick(*b)) command = commandOf(*b);
    return command;
}

// Compares addresses with each row's button. The clock row gives null and never matches, and the
// toggles' rows carry None.
GameCommand GameScreen::commandOf(const Control& control) const {
    for (const auto& row : GameScreenLayout)
        if (&control == buttonOf(row.control)) return row.command;
    return GameCommand::None;
}

Button* GameScreen::buttonOf(GameControl control) {
    switch (control) {
    case GameControl::Restart: return &restartButton;
    case GameControl::Pause: return &pauseButton;
    case GameControl::Menu: return &menuButton;
    case GameControl::Exit: return &exitButton;
    case GameControl::MusicToggle: return &musicToggle;
    case GameControl::SoundToggle: return &soundToggle;
    // The clock is not a Button, so its row has no button.
    case GameControl::Clock: break;
    }
    return nullptr;
}

const Button* GameScreen::buttonOf(GameControl control) const {
    // Reuses the non-const lookup; the lookup itself changes nothing.
    return const_cast<GameScreen*>(this)->buttonOf(control);
}

// Hint and Undo return before the click cue. The toggle keys click but still give None.
GameCommand GameScreen::keyCommand(int32_t key, FramePtr frame) {
    // H (the help key elsewhere) and the gamepad's hint button ask for a hint.
    if (key == KeyHelp || key == KeyHint) return GameCommand::Hint;
    GameCommand command = GameCommand::None;
    if (isBackKey(key) || key == KeyPause) {
        command = GameCommand::Pause;
    } else if (key == KeyRestart) {
        command = GameCommand::Restart;
    } else if (key == KeyUndo || key == KeyUserLevels || key == KeyRemove) {
        return GameCommand::Undo;
    } else if (key == KeyMusic || key == KeySound) {
        Button& toggle = key == KeyMusic ? musicToggle : soundToggle;
        toggle.toggleValue = !toggle.toggleValue;
        toggle.draw(frame);
    }
    if (command != GameCommand::None || key == KeyMusic || key == KeySound) playCue(ButtonClickSound);
    return command;
}

// Calls this class's release directly, freeing the controls and then the screen.
GameScreen::~GameScreen() { GameScreen::release(); }

bool GameScreen::load() {
    // The background loads first, because the clock is initialised on its picture.
    if (!loadBackground(Background)) return false;
    for (const auto& row : GameScreenLayout) {
        Button* button = buttonOf(row.control);
        // Skips the clock row, which is set up separately below.
        if (!button) continue;
        if (!button->load(row.rect, row.picture, false) || !addControl(button)) return false;
    }
    for (Button* toggle : {&musicToggle, &soundToggle}) {
        // Toggle state is set after each button has loaded, starting off.
        toggle->isToggle = true;
        toggle->toggleValue = false;
    }
    if (!clock.initClock(placeOf(GameScreenLayout, GameControl::Clock).rect, "", smallFont, &background.info,
                         ColorWhite, false, 0, InitialLimit, 100, 10, 1000))
        return false;
    // The clock starts showing 0 until a limit and a reset come.
    clock.setNumber(0, false, nullptr);
    return addControl(&clock);
}

void GameScreen::release() {
    // The controls are freed before the base screen frees the rest.
    releaseControls();
    Screen::release();
}

void GameScreen::releaseControls() {
    for (Control* c : std::initializer_list<Control*>{&restartButton, &pauseButton, &menuButton, &exitButton,
                                                      &musicToggle, &soundToggle, &clock})
        c->release();
}

void GameScreen::setTimeLimit(int32_t milliseconds) {
    clock.setLimit(Level::playedTimeLimit(milliseconds));
}

void GameScreen::restartClock() { clock.reset(); }

void GameScreen::pauseClock() {
    if (!clock.isPaused()) clock.pause();
}

void GameScreen::resumeClock() {
    if (clock.isPaused()) clock.resume();
}

bool GameScreen::timeUp() const { return clock.timeUp(); }

void GameScreen::takeTime(int32_t milliseconds, FramePtr frame) {
    if (milliseconds <= 0) return;
    // Non-positive amounts are ignored above. The clock is then ticked at full strength so the new
    // value shows at once.
    clock.runOn(static_cast<uint32_t>(milliseconds));
    clock.tick(255, frame);
}

void GameScreen::drawClock(FramePtr frame) { clock.tick(255, frame); }

std::string GameScreen::elapsedTimePhrase() const { return clock.timePhrase(); }

int32_t GameScreen::elapsedMilliseconds() const {
    // Computed in 64 bits and clamped to 0..INT32_MAX. For example, a limit of 60000 and a value
    // of 45000 give 15000.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{clock.limit} - clock.value, 0, INT32_MAX));
}

}  // namespace vantrel
