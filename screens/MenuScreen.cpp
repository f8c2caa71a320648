#include "screens/MenuScreen.h"

#include <algorithm>
#include <initializer_list>

#include "base/InputState.h"
#include "base/SoundCue.h"
#include "graphics/BitmapFont.h"
#include "graphics/FlameEffect.h"
#include "graphics/Primitives.h"
#include "ui/ControlSlide.h"

namespace vantrel {

namespace {

// The user-levels button is hidden this far to the left of its home.
constexpr int32_t HiddenShift = 200;

Rect shifted(const Rect& r, int32_t dx) { return Rect{r.left + dx, r.top, r.right + dx, r.bottom}; }

}  // namespace

bool MenuScreen::load() {
    lowestLevel = 1;
    highestLevel = 60;
    if (!loadBackground(MenuBackgroundFile)) return false;

    for (const auto& row : MenuLayout) {
        Button* button = buttonOf(row.control);
        if (!button) continue;
        if (!button->load(row.rect, row.picture, row.kind == ControlKind::Repeat) || !addControl(button)) return false;
        button->isToggle = row.kind == ControlKind::Toggle;
        button->toggleValue = false;
    }
    userLevelsHome = userLevelsButton.homeRect;

    if (!levelBox.initTextBox(placeOf(MenuLayout, MenuControl::LevelNumber).rect, "", largeFont, &background.info,
                              ColorWhite, AlignCentre, 0) ||
        !addControl(&levelBox))
        return false;
    noLevels_ = false;
    showLevel(1, false, nullptr);
    // Not among the controls: it is drawn only while it has a text.
    if (!bestBox.initTextBox(BestResultsRect, "", smallFont, &background.info, ColorWhite, AlignCentre, 0))
        return false;
    // The time of day: no limit, whole seconds.
    if (!clock.initClock(placeOf(MenuLayout, MenuControl::Clock).rect, "", smallFont, &background.info, ColorWhite,
                         true, NoLimit, NoLimit, 1000, 10, 1000) ||
        !addControl(&clock))
        return false;
    credits.attach(&background.info, largeFont);
    return true;
}

void MenuScreen::release() {
    for (Control* c : std::initializer_list<Control*>{&previousArrow, &nextArrow, &playButton, &helpButton,
                                                      &creditsButton, &exitButton, &userLevelsButton,
                                                      &collectionToggle, &musicToggle, &soundToggle, &levelBox,
                                                      &clock, &bestBox})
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
        showLevel(static_cast<int32_t>(std::min<int64_t>(int64_t{levelValue()} + 1, highestLevel)), false, nullptr);
        command = MenuCommand::NextLevel;
    }
    if (previousArrow.getState() == 1 && previousArrow.changed) {
        showLevel(static_cast<int32_t>(std::max<int64_t>(int64_t{levelValue()} - 1, lowestLevel)), false, nullptr);
        command = MenuCommand::PreviousLevel;
    }
    return command;
}

MenuCommand MenuScreen::commandOf(const Control& control) const {
    for (const auto& row : MenuLayout)
        if (&control == buttonOf(row.control)) return row.command;
    return MenuCommand::None;
}

Button* MenuScreen::buttonOf(MenuControl control) {
    switch (control) {
    case MenuControl::Play: return &playButton;
    case MenuControl::Help: return &helpButton;
    case MenuControl::Credits: return &creditsButton;
    case MenuControl::Exit: return &exitButton;
    case MenuControl::UserLevels: return &userLevelsButton;
    case MenuControl::PreviousLevel: return &previousArrow;
    case MenuControl::NextLevel: return &nextArrow;
    case MenuControl::CollectionToggle: return &collectionToggle;
    case MenuControl::MusicToggle: return &musicToggle;
    case MenuControl::SoundToggle: return &soundToggle;
    case MenuControl::LevelNumber:
    case MenuControl::Clock: break;
    }
    return nullptr;
}

const Button* MenuScreen::buttonOf(MenuControl control) const {
    return const_cast<MenuScreen*>(this)->buttonOf(control);
}

MenuCommand MenuScreen::keyCommand(int32_t key, FramePtr frame) {
    MenuCommand command = MenuCommand::None;
    if (isConfirmKey(key)) {
        command = MenuCommand::Play;
    } else if (key == KeyRight) {
        showLevel(static_cast<int32_t>(std::min<int64_t>(int64_t{levelValue()} + 1, highestLevel)), false, nullptr);
        command = MenuCommand::NextLevel;
    } else if (key == KeyLeft) {
        showLevel(static_cast<int32_t>(std::max<int64_t>(int64_t{levelValue()} - 1, lowestLevel)), false, nullptr);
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
    if (!bestBox.text.empty()) bestBox.drawText(strength, 0, frame);
    clock.tick(strength, nullptr);  // the time brought up to date, drawn below at this strength
    clock.drawText(strength, 0, frame);
    return true;
}

void MenuScreen::drawAll(FramePtr frame) {
    for (Button* b : {&playButton, &helpButton, &creditsButton, &exitButton, &userLevelsButton, &collectionToggle,
                      &musicToggle, &soundToggle})
        b->draw(frame);
    levelBox.drawText(255, 0, frame);
    if (!bestBox.text.empty()) bestBox.drawText(255, 0, frame);
    clock.tick(255, nullptr);
    clock.drawText(255, 0, frame);
}

void MenuScreen::setBestResults(const std::string& text, FramePtr frame) {
    if (text == bestBox.text) return;
    const bool wasShown = !bestBox.text.empty();
    bestBox.setText(text, false, nullptr);
    if (frame && (wasShown || !text.empty())) bestBox.drawText(255, 0, frame);
}

void MenuScreen::drawClock(FramePtr frame) { clock.tick(255, frame); }

void MenuScreen::animate(const ImageInfo& flameMask, FramePtr frame) {
    stepFlamePalette();
    FlameEffect::step(FlameArea, true, currentStylus(), frame, flameMask, FlameMaskPlacement);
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

void MenuScreen::showLevel(int32_t value, bool redraw, FramePtr frame) {
    levelBox.setNumber(value, false, nullptr);
    if (noLevels_) levelBox.setText("", false, nullptr);
    if (redraw && frame) levelBox.drawText(levelBox.strength, 0, frame);
}

void MenuScreen::setNoLevels(bool none, FramePtr frame) {
    if (none == noLevels_) return;
    noLevels_ = none;
    showLevel(levelValue(), frame != nullptr, frame);
}

void MenuScreen::setToggle(Button& toggle, bool on, FramePtr frame) {
    toggle.toggleValue = on;
    if (frame) toggle.draw(frame);
}

}  // namespace vantrel
