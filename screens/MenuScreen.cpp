#include "screens/MenuScreen.h"

#include <algorithm>
#include <initializer_list>

#include "base/FilePaths.h"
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
    // No two controls overlap, so their order decides no tap; it is the order in
    // which a walk over the controls meets them.
    const ButtonSpec buttons[] = {
        {playButton, {6, 282, 117, 297}, "Kwix\\but_05.png", false, false},
        {helpButton, {6, 300, 117, 315}, "Kwix\\but_06.png", false, false},
        {creditsButton, {124, 282, 235, 297}, "Kwix\\but_09.png", false, false},
        {exitButton, {124, 300, 235, 315}, "Kwix\\but_03.png", false, false},
        {userLevelsButton, {53, 24, 186, 39}, "Kwix\\but_10.png", false, false},
        {previousArrow, {74, 141, 94, 161}, "Kwix\\but_07.png", true, false},
        {nextArrow, {148, 141, 168, 161}, "Kwix\\but_08.png", true, false},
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

MenuCommand MenuScreen::update(FramePtr frame) {
    // An arrow fires only in a frame in which the stylus is on it: a pulse left
    // from an earlier frame (the stylus has since slid off) does not count.
    previousArrow.changed = false;
    nextArrow.changed = false;
    trackPen(frame);

    MenuCommand command = MenuCommand::None;
    for (Button* b : {&exitButton, &creditsButton, &helpButton, &playButton, &userLevelsButton})
        if (b->getState() == 1) command = commandOf(*b);
    // The Menu state redraws the number.
    if (nextArrow.getState() == 1 && nextArrow.changed) {
        levelBox.setNumber(static_cast<int32_t>(std::min<int64_t>(int64_t{levelValue()} + 1, highestLevel)), false,
                           nullptr);
        command = MenuCommand::NextLevel;
    }
    if (previousArrow.getState() == 1 && previousArrow.changed) {
        levelBox.setNumber(static_cast<int32_t>(std::max<int64_t>(int64_t{levelValue()} - 1, lowestLevel)), false,
                           nullptr);
        command = MenuCommand::PreviousLevel;
    }
    return command;
}

MenuCommand MenuScreen::commandOf(const Control& control) const {
    if (&control == &exitButton) return MenuCommand::Exit;
    if (&control == &creditsButton) return MenuCommand::Credits;
    if (&control == &helpButton) return MenuCommand::Help;
    if (&control == &playButton) return MenuCommand::Play;
    if (&control == &userLevelsButton) return MenuCommand::UserLevels;
    if (&control == &nextArrow) return MenuCommand::NextLevel;
    if (&control == &previousArrow) return MenuCommand::PreviousLevel;
    return MenuCommand::None;
}

MenuCommand MenuScreen::keyCommand(int32_t key, FramePtr frame) {
    MenuCommand command = MenuCommand::None;
    if (isConfirmKey(key)) {
        command = MenuCommand::Play;
    } else if (key == KeyRight) {
        levelBox.setNumber(static_cast<int32_t>(std::min<int64_t>(int64_t{levelValue()} + 1, highestLevel)), false,
                           nullptr);
        command = MenuCommand::NextLevel;
    } else if (key == KeyLeft) {
        levelBox.setNumber(static_cast<int32_t>(std::max<int64_t>(int64_t{levelValue()} - 1, lowestLevel)), false,
                           nullptr);
        command = MenuCommand::PreviousLevel;
    } else if (key == KeyHelp) {
        command = MenuCommand::Help;
    } else if (key == KeyC) {
        command = MenuCommand::Credits;
    } else if (key == KeyUserLevels && userLevelsButtonShown()) {
        command = MenuCommand::UserLevels;
    } else if (key == KeyCollection || key == KeyMusic || key == KeySound) {
        Button& toggle = key == KeyCollection ? collectionToggle : key == KeyMusic ? musicToggle : soundToggle;
        setToggle(toggle, !toggle.toggleValue, frame);
        playCue(ButtonClickSound);
    }
    if (command != MenuCommand::None) playCue(ButtonClickSound);
    return command;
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
    FlameEffect::step(FlameArea, true, frame, flameMask, FlameMaskPlacement);
    credits.advance(collectionToggle.toggleValue, frame);
}

MenuCommand MenuScreen::interactiveFrame(const ImageInfo& flameMask, FramePtr frame) {
    drawClock(frame);
    const MenuCommand command = update(frame);
    animate(flameMask, frame);
    return command;
}

void MenuScreen::starveFlames(const ImageInfo& flameMask, FramePtr frame) {
    // The throttle lets at most one of the two burn within 25 ms.
    FlameEffect::step(FlameArea, false, frame, flameMask, FlameMaskPlacement);
    FlameEffect::step(FlameArea, false, frame, flameMask, FlameMaskPlacement);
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
