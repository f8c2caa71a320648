#include "screens/MenuScreen.h"

#include <algorithm>
#include <initializer_list>

#include "base/GameState.h"
#include "base/InputState.h"
#include "graphics/BitmapFont.h"
#include "graphics/FlameEffect.h"
#include "graphics/Primitives.h"
#include "ui/ControlSlide.h"

namespace {

// The user-levels button is hidden this far to the left of its home.
constexpr int32_t HiddenShift = 200;

Rect shifted(const Rect& r, int32_t dx) { return Rect{r.left + dx, r.top, r.right + dx, r.bottom}; }

}  // namespace

bool MenuScreen::load() {
    lowestLevel = 1;
    highestLevel = 60;
    if (!loadBackground(MenuBackgroundFile)) return false;

    struct ButtonSpec {
        Button& button;
        Rect rect;
        const char* file;
        bool repeat;
        bool toggle;
    };
    const ButtonSpec buttons[] = {
        {previousArrow, {74, 141, 94, 161}, "Kwix\\but_07.png", true, false},
        {nextArrow, {148, 141, 168, 161}, "Kwix\\but_08.png", true, false},
        {playButton, {6, 282, 117, 297}, "Kwix\\but_05.png", false, false},
        {helpButton, {6, 300, 117, 315}, "Kwix\\but_06.png", false, false},
        {creditsButton, {124, 282, 235, 297}, "Kwix\\but_09.png", false, false},
        {exitButton, {124, 300, 235, 315}, "Kwix\\but_03.png", false, false},
        {userLevelsButton, {53, 24, 186, 39}, "Kwix\\but_10.png", false, false},
        {collectionToggle, {64, 49, 75, 62}, "Kwix\\but_24.png", false, true},
        {musicToggle, {21, 3, 34, 22}, "Kwix\\but_25.png", false, true},
        {soundToggle, {5, 3, 18, 22}, "Kwix\\but_26.png", false, true},
    };
    for (const ButtonSpec& spec : buttons) {
        if (!spec.button.load(spec.rect, spec.file, spec.repeat) || !addControl(&spec.button)) return false;
        spec.button.isToggle = spec.toggle;
        spec.button.toggleValue = false;
    }
    userLevelsHome = userLevelsButton.homeRect;

    if (!levelBox.initTextBox(Rect{98, 143, 146, 161}, "", largeFont, &background.info, ColorWhite, AlignCentre, 0) ||
        !addControl(&levelBox))
        return false;
    levelBox.setNumber(1, false, nullptr);
    // The time of day: no limit, whole seconds.
    if (!clock.initClock(Rect{200, 8, 260, 18}, "", smallFont, &background.info, ColorWhite, true, NoLimit, NoLimit,
                         1000, 10, 1000) ||
        !addControl(&clock))
        return false;
    credits.attach(&background.info, largeFont);
    return true;
}

void MenuScreen::release() {
    for (Control* c : std::initializer_list<Control*>{&previousArrow, &nextArrow, &playButton, &helpButton,
                                                      &creditsButton, &exitButton, &userLevelsButton,
                                                      &collectionToggle, &musicToggle, &soundToggle, &levelBox,
                                                      &clock})
        c->release();
    credits.attach(nullptr, nullptr);
    Screen::release();
}

MenuScreen::~MenuScreen() { MenuScreen::release(); }

bool MenuScreen::update(FramePtr frame) {
    // An arrow fires only in a frame in which the stylus is on it: a pulse left
    // from an earlier frame (the stylus has since slid off) does not count.
    previousArrow.changed = false;
    nextArrow.changed = false;
    if (!Screen::update(frame)) return false;

    if (exitButton.getState() == 1) pendingCommand = MenuExit;
    if (creditsButton.getState() == 1) pendingCommand = MenuCredits;
    if (helpButton.getState() == 1) pendingCommand = MenuHelp;
    if (playButton.getState() == 1) pendingCommand = MenuPlay;
    if (userLevelsButton.getState() == 1) pendingCommand = MenuUserLevels;
    // The Menu state redraws the number.
    if (nextArrow.getState() == 1 && nextArrow.changed) {
        levelBox.setNumber(static_cast<int32_t>(std::min<int64_t>(int64_t{levelValue()} + 1, highestLevel)), false,
                           nullptr);
        pendingCommand = MenuNextLevel;
    }
    if (previousArrow.getState() == 1 && previousArrow.changed) {
        levelBox.setNumber(static_cast<int32_t>(std::max<int64_t>(int64_t{levelValue()} - 1, lowestLevel)), false,
                           nullptr);
        pendingCommand = MenuPreviousLevel;
    }
    return true;
}

bool MenuScreen::transition(bool inward, int32_t step, FramePtr frame) {
    // Coming back, the menu shows no button still held from the tap that left it.
    if (inward && step == 0 && pressedControl) {
        pressedControl->setState(0, nullptr);
        pressedControl = nullptr;
    }
    const int32_t distance = playButton.homeRect.width() + 10;
    const int32_t first = slideOffset(inward, step, distance);
    const int32_t second = trailingSlideOffset(inward, step, distance);

    const ImageInfo& picture = background.info;
    if (collectionToggle.toggleValue)
        slideControl(userLevelsButton, -slideOffset(inward, step, userLevelsHome.width() + 60), picture, frame);
    else
        showUserLevelsButton(false, frame);
    slideControl(playButton, -first, picture, frame);
    slideControl(creditsButton, first, picture, frame);
    slideControl(helpButton, -second, picture, frame);
    slideControl(exitButton, second, picture, frame);
    for (Button* b : {&playButton, &helpButton, &creditsButton, &exitButton, &userLevelsButton, &collectionToggle,
                      &musicToggle, &soundToggle})
        b->draw(frame);

    const int32_t fade = std::clamp<int32_t>(step, 0, 30) * 255 / 30;
    const int32_t strength = inward ? fade : 255 - fade;
    levelBox.drawText(strength, 0, frame);
    clock.tick(strength, nullptr);  // the time brought up to date, drawn below at this strength
    clock.drawText(strength, 0, frame);
    return true;
}

void MenuScreen::drawAll(FramePtr frame) {
    for (Button* b : {&playButton, &helpButton, &creditsButton, &exitButton, &userLevelsButton, &collectionToggle,
                      &musicToggle, &soundToggle})
        b->draw(frame);
    levelBox.drawText(255, 0, frame);
    clock.tick(255, nullptr);
    clock.drawText(255, 0, frame);
}

void MenuScreen::drawClock(FramePtr frame) { clock.tick(255, frame); }

void MenuScreen::animate(const ImageInfo& flameMask, FramePtr frame) {
    stepFlamePalette();
    FlameEffect::step(FlameArea, true, currentStylus(), frame, flameMask, FlameMaskPlacement);
    credits.advance(collectionToggle.toggleValue, frame);
}

bool MenuScreen::interactiveFrame(const ImageInfo& flameMask, FramePtr frame) {
    drawClock(frame);
    const bool ok = update(frame);
    animate(flameMask, frame);
    return ok;
}

void MenuScreen::starveFlames(const ImageInfo& flameMask, FramePtr frame) {
    // The throttle lets at most one of the two burn within 25 ms.
    FlameEffect::step(FlameArea, false, currentStylus(), frame, flameMask, FlameMaskPlacement);
    FlameEffect::step(FlameArea, false, currentStylus(), frame, flameMask, FlameMaskPlacement);
}

void MenuScreen::stopCredits(FramePtr frame) {
    if (credits.active()) credits.stop(frame);
}

void MenuScreen::showUserLevelsButton(bool show, FramePtr frame) {
    if (show) {
        userLevelsButton.rect = userLevelsHome;
        userLevelsButton.draw(frame);
        return;
    }
    blit(background.info, userLevelsHome.left, userLevelsHome.top, userLevelsHome, frame, false);
    userLevelsButton.rect = shifted(userLevelsHome, -HiddenShift);
}

void MenuScreen::setToggle(Button& toggle, bool on, FramePtr frame) {
    toggle.toggleValue = on;
    if (frame) toggle.draw(frame);
}
