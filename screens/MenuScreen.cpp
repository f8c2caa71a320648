/*
 * Builds the game's home menu from the MenuLayout table and runs it. It loads the buttons, text
 * boxes and clock as controls, turns stylus presses and keys into MenuCommand values, and slides
 * and fades everything during transitions. It also draws the best-results line with its small
 * stars and shows or hides the grade row and the user-levels button. Hidden controls are moved out
 * of the screen rather than removed, so the shared control list never changes after load. A state
 * therefore calls load first, then update or interactiveFrame once per frame, and release at the
 * end.
 */
#include "screens/MenuScreen.h"

#include <algorithm>
#include <initializer_list>

#include "base/InputState.h"
#include "base/SoundCue.h"
#include "graphics/BitmapFont.h"
#include "graphics/FlameEffect.h"
#include "graphics/Primitives.h"
#include "screens/StarPictures.h"
#include "ui/ControlSlide.h"

namespace vantrel {

namespace {

// The user-levels button is hidden this far to the left of its home.
constexpr int32_t HiddenShift = 200;

// Moves the rectangle horizontally only; a negative dx moves it left.
Rect shifted(const Rect& r, int32_t dx) { return Rect{r.left + dx, r.top, r.right + dx, r.bottom}; }

// The grade row, from the left arrow to the right one.
Rect gradeRowRect() {
    // The row spans from the left edge of the previous-grade arrow to the right edge of the
    // next-grade arrow, so one blit covers both arrows and the text between them.
    const Rect left = placeOf(MenuLayout, MenuControl::PreviousGrade).rect;
    const Rect right = placeOf(MenuLayout, MenuControl::NextGrade).rect;
    return Rect{left.left, left.top, right.right, right.bottom};
}

// The small stars' width beside the best results.
constexpr int32_t BestStarsWidth = BestStarsGap + MaxShownStars * (SmallStarSize + 1);

}  // namespace

bool MenuScreen::load() {
    lowestLevel = 1;
    highestLevel = 60;
    if (!loadBackground(MenuBackgroundFile)) return false;

    // Each layout row that maps to a button is loaded and registered in table order, so the
    // control list follows MenuLayout; any failure aborts the whole load.
    for (const auto& row : MenuLayout) {
        Button* button = buttonOf(row.control);
        if (!button) continue;
        if (!button->load(row.rect, row.picture, row.kind == ControlKind::Repeat) || !addControl(button)) return false;
        button->isToggle = row.kind == ControlKind::Toggle;
        button->toggleValue = false;
    }
    // The home rectangle is captured before any hiding, because showUserLevelsButton and
    // userLevelsButtonShown compare against it.
    userLevelsHome = userLevelsButton.homeRect;
    // Set opposite to the wanted state so that showGradeRow gets past its no-change early return
    // and really moves both grade arrows off the screen.
    gradeShown_ = true;
    showGradeRow(false, false, nullptr);

    if (!levelBox.initTextBox(placeOf(MenuLayout, MenuControl::LevelNumber).rect, "", largeFont, &background.info,
                              ColorWhite, AlignCentre, 0) ||
        !addControl(&levelBox))
        return false;
    // With noLevels_ false, showLevel leaves the number visible; setNoLevels later compares
    // against this value.
    noLevels_ = false;
    showLevel(1, false, nullptr);
    // Not among the controls: it is drawn only while it has a text.
    if (!bestBox.initTextBox(BestResultsRect, "", smallFont, &background.info, ColorWhite, AlignCentre, 0))
        return false;
    // Zero stars makes drawBestLine use the plain centred text path.
    bestStars_ = 0;
    if (!gradeBox.initTextBox(placeOf(MenuLayout, MenuControl::GradeLine).rect, "", smallFont, &background.info,
                              ColorWhite, AlignCentre, 0))
        return false;
    // The time of day: no limit, whole seconds.
    if (!clock.initClock(placeOf(MenuLayout, MenuControl::Clock).rect, "", smallFont, &background.info, ColorWhite,
                         true, NoLimit, NoLimit, 1000, 10, 1000) ||
        !addControl(&clock))
        return false;
    // The scroller draws over the background picture with the large font; release detaches it with
    // two nulls.
    credits.attach(&background.info, largeFont);
    return true;
}

// Releases every control, including the text boxes that were never added to the control list, then
// lets the base screen release the rest.
void MenuScreen::release() {
    for (Control* c : std::initializer_list<Control*>{&previousArrow, &nextArrow, &playButton, &helpButton,
                                                      &creditsButton, &exitButton, &userLevelsButton,
                                                      &collectionToggle, &musicToggle, &soundToggle,
                                                      &generatedToggle, &dailyToggle, &previousGrade, &nextGrade,
                                                      &levelBox, &clock, &bestBox, &gradeBox})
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
    previousGrade.changed = false;
    nextGrade.changed = false;
    trackPen(frame);

    MenuCommand command = MenuCommand::None;
    // Later buttons in this list overwrite earlier ones, so if several report state 1, the
    // user-levels button wins over Play, and so on back to Exit.
    for (Button* b : {&exitButton, &creditsButton, &helpButton, &playButton, &userLevelsButton})
        if (b->getState() == 1) command = commandOf(*b);
    // The menu stays: a grade arrow steps once a press, however long it is held.
    for (Button* b : {&previousGrade, &nextGrade})
        if (b->getState() == 1 && b->changed) command = commandOf(*b);
    // The Menu state redraws the number.
    if (nextArrow.getState() == 1 && nextArrow.changed) {
        // The sum is done in 64 bits so a level of INT32_MAX cannot overflow. For example, level
        // 60 with highestLevel 60 stays 60, yet the NextLevel command is still returned.
        showLevel(static_cast<int32_t>(std::min<int64_t>(int64_t{levelValue()} + 1, highestLevel)), false, nullptr);
        command = MenuCommand::NextLevel;
    }
    if (previousArrow.getState() == 1 && previousArrow.changed) {
        showLevel(static_cast<int32_t>(std::max<int64_t>(int64_t{levelValue()} - 1, lowestLevel)), false, nullptr);
        command = MenuCommand::PreviousLevel;
    }
    return command;
}

// Finds the layout row whose button has this address. Text boxes and the clock never match,
// because buttonOf gives null for their rows.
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
    case MenuControl::GeneratedToggle: return &generatedToggle;
    case MenuControl::DailyToggle: return &dailyToggle;
    case MenuControl::PreviousGrade: return &previousGrade;
    case MenuControl::NextGrade: return &nextGrade;
    case MenuControl::LevelNumber:
    case MenuControl::Clock:
    case MenuControl::GradeLine: break;
    }
    return nullptr;
}

const Button* MenuScreen::buttonOf(MenuControl control) const {
    // The non-const overload only returns member addresses, so casting away const here changes
    // nothing.
    return const_cast<MenuScreen*>(this)->buttonOf(control);
}

MenuCommand MenuScreen::keyCommand(int32_t key, FramePtr frame) {
    MenuCommand command = MenuCommand::None;
    // Confirm keys always play, whatever the level.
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
    } else if ((key == KeyUp || key == KeyDown) && gradeArrows_) {
        command = key == KeyUp ? MenuCommand::NextGrade : MenuCommand::PreviousGrade;
    } else if (key == KeyUserLevels && userLevelsButtonShown()) {
        command = MenuCommand::UserLevels;
    } else if (key == KeyCollection || key == KeyMusic || key == KeySound) {
        // A toggle key returns None, so its click is played here; the shared click below is
        // skipped because the command stays None.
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
    // Both button pairs slide far enough to clear their own width plus a 10-pixel margin.
    const int32_t distance = playButton.homeRect.width() + 10;
    const int32_t first = slideOffset(inward, step, distance);
    const int32_t second = trailingSlideOffset(inward, step, distance);

    const ImageInfo& picture = background.info;
    // The user-levels button slides only while the user collection is selected; otherwise it is
    // kept hidden at every step.
    if (collectionToggle.toggleValue)
        slideControl(userLevelsButton, -slideOffset(inward, step, userLevelsHome.width() + 60), picture, frame);
    else
        showUserLevelsButton(false, frame);
    slideControl(playButton, -first, picture, frame);
    slideControl(creditsButton, first, picture, frame);
    slideControl(helpButton, -second, picture, frame);
    slideControl(exitButton, second, picture, frame);
    if (gradeArrows_) {
        const int32_t gradeShift = slideOffset(inward, step, previousGrade.homeRect.width() + 60);
        slideControl(previousGrade, -gradeShift, picture, frame);
        slideControl(nextGrade, gradeShift, picture, frame);
    }
    for (Button* b : {&playButton, &helpButton, &creditsButton, &exitButton, &userLevelsButton, &collectionToggle,
                      &musicToggle, &soundToggle, &generatedToggle, &dailyToggle})
        b->draw(frame);
    if (gradeArrows_) {
        previousGrade.draw(frame);
        nextGrade.draw(frame);
    }

    // The fade is linear over steps 0 to 30. At step 15, fade is 15*255/30 = 127, so the strength
    // is 127 inward and 128 outward.
    const int32_t fade = std::clamp<int32_t>(step, 0, 30) * 255 / 30;
    const int32_t strength = inward ? fade : 255 - fade;
    levelBox.drawText(strength, 0, frame);
    drawBestLine(strength, frame);
    // Unlike drawAll, an empty grade text is skipped here.
    if (gradeShown_ && !gradeBox.text.empty()) gradeBox.drawText(strength, 0, frame);
    clock.tick(strength, nullptr);  // the time brought up to date, drawn below at this strength
    clock.drawText(strength, 0, frame);
    return true;
}

// Redraws everything at full strength in a fixed order. The clock ticks before it is drawn, so the
// time shown is current.
void MenuScreen::drawAll(FramePtr frame) {
    for (Button* b : {&playButton, &helpButton, &creditsButton, &exitButton, &userLevelsButton, &collectionToggle,
                      &musicToggle, &soundToggle, &generatedToggle, &dailyToggle})
        b->draw(frame);
    if (gradeArrows_) {
        previousGrade.draw(frame);
        nextGrade.draw(frame);
    }
    if (gradeShown_) gradeBox.drawText(255, 0, frame);
    levelBox.drawText(255, 0, frame);
    drawBestLine(255, frame);
    clock.tick(255, nullptr);
    clock.drawText(255, 0, frame);
}

void MenuScreen::setBestResults(const std::string& text, FramePtr frame) {
    // An unchanged text is ignored, so repeated calls cost no redraw.
    if (text == bestBox.text) return;
    const bool wasShown = !bestBox.text.empty();
    bestBox.setText(text, false, nullptr);
    if (frame && (wasShown || !text.empty())) drawBestLine(255, frame);
}

void MenuScreen::setBestStars(int32_t stars, FramePtr frame) {
    // Out-of-range counts are clamped; for example -2 becomes 0, which hides the stars.
    stars = std::clamp<int32_t>(stars, 0, MaxShownStars);
    if (stars == bestStars_) return;
    bestStars_ = stars;
    if (frame) drawBestLine(255, frame);
}

void MenuScreen::drawBestLine(int32_t strength, FramePtr frame) {
    // Without stars the line is centred as it always was; with them the text and
    // the stars are centred together.
    const Rect line = BestResultsRect;
    // With no stars and no text, the background is restored so that an earlier line disappears.
    if (bestStars_ == 0) {
        if (bestBox.text.empty()) {
            blit(background.info, line.left, line.top, line, frame, false);
            return;
        }
        bestBox.drawText(strength, 0, frame);
        return;
    }
    // The background is cleared first, because text and stars are drawn by hand here and would
    // otherwise pile up on the old line.
    blit(background.info, line.left, line.top, line, frame, false);
    // Drawn here rather than by the box, which centres by another measure; a text
    // too long for the stars beside it is cut as the box cuts it.
    const std::string text = bestBox.text.empty() || !smallFont
                                 ? std::string()
                                 : fittedText(*smallFont, bestBox.text, line.width() - BestStarsWidth);
    // The width of the fitted text decides where the stars begin.
    const int32_t textWidth = text.empty() ? 0 : drawnWidth(*smallFont, text);
    const int32_t total = textWidth + BestStarsWidth;
    // Text and stars are centred as one block. A 240-wide line with a 180-wide block starts 30
    // pixels in; a block wider than the line starts at the left edge, not before it.
    const int32_t left = line.left + std::max<int32_t>(0, (line.width() - total) / 2);
    if (textWidth > 0) {
        // The text is centred vertically using the font's line height; the shift halves the spare
        // height.
        const int32_t y = line.top + ((line.bottom - line.top - smallFont->lineHeight()) >> 1);
        drawTextLine(*smallFont, left, y, text, strength, ColorWhite, frame);
    }
    // Without a loaded picture big enough to hold the small-star cells, only the text is drawn.
    if (!starsPicture_ || !starsPicture_->bits || starsPicture_->width < StarsPictureWidth ||
        starsPicture_->height < StarsPictureHeight)
        return;
    int32_t x = left + textWidth + BestStarsGap;
    const int32_t y = line.top;
    for (int32_t i = 0; i < MaxShownStars; ++i, x += SmallStarSize + 1) {
        // The small stars sit in the picture's row below the large ones. Earned stars come from
        // column 0 and the rest from the next SmallStarSize-wide cell.
        const int32_t column = i < bestStars_ ? 0 : SmallStarSize;
        const Rect source{column, LargeStarSize, column + SmallStarSize - 1, LargeStarSize + SmallStarSize - 1};
        const Rect dest{x, y, x + SmallStarSize - 1, y + SmallStarSize - 1};
        drawSprite(*starsPicture_, source, dest, strength, frame, nullptr, true, 0, false);
    }
}

void MenuScreen::showGradeRow(bool show, bool arrows, FramePtr frame) {
    // Arrows are never active while the row itself is hidden.
    arrows = arrows && show;
    if (show == gradeShown_ && arrows == gradeArrows_) return;
    gradeShown_ = show;
    gradeArrows_ = arrows;
    // The whole row area is repainted with the background before anything is drawn, so old arrows
    // and old text vanish.
    const Rect row = gradeRowRect();
    if (frame) blit(background.info, row.left, row.top, row, frame, false);
    if (arrows) {
        previousGrade.rect = previousGrade.homeRect;
        nextGrade.rect = nextGrade.homeRect;
    } else {
        // Hidden arrows are moved out of reach of taps: the previous arrow 300 pixels left and the
        // next arrow 200 pixels right of home.
        previousGrade.rect = shifted(previousGrade.homeRect, -HiddenShift - 100);
        nextGrade.rect = shifted(nextGrade.homeRect, HiddenShift);
    }
    // Without a frame only the state and the rectangles change; the next drawAll shows the result.
    if (!frame) return;
    if (arrows) {
        previousGrade.draw(frame);
        nextGrade.draw(frame);
    }
    // The grade text is drawn whenever the row shows, even without arrows (the daily puzzle case).
    if (show) gradeBox.drawText(255, 0, frame);
}

void MenuScreen::setGradeText(const std::string& text, FramePtr frame) {
    if (text == gradeBox.text) return;
    gradeBox.setText(text, false, nullptr);
    // The text is stored even while the row is hidden, so it appears as soon as showGradeRow shows
    // the row.
    if (frame && gradeShown_) gradeBox.drawText(255, 0, frame);
}

void MenuScreen::drawClock(FramePtr frame) { clock.tick(255, frame); }

void MenuScreen::animate(const ImageInfo& flameMask, FramePtr frame) {
    stepFlamePalette();
    FlameEffect::step(FlameArea, true, currentStylus(), frame, flameMask, FlameMaskPlacement);
    // The credits line runs where the user-levels button and the grade row stand.
    credits.advance(collectionToggle.toggleValue || gradeShown_, frame);
}

MenuCommand MenuScreen::interactiveFrame(const ImageInfo& flameMask, FramePtr frame) {
    // The clock is drawn first, then input, then animation; this order matches the Menu state's
    // own frame.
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
    // Stopping only an active scroller avoids redrawing when nothing runs.
    if (credits.active()) credits.stop(frame);
}

void MenuScreen::showUserLevelsButton(bool show, FramePtr frame) {
    if (show) {
        userLevelsButton.rect = userLevelsHome;
        userLevelsButton.draw(frame);
        return;
    }
    // The background covers the home rectangle before the button moves 200 pixels left, out of the
    // screen.
    blit(background.info, userLevelsHome.left, userLevelsHome.top, userLevelsHome, frame, false);
    userLevelsButton.rect = shifted(userLevelsHome, -HiddenShift);
}

void MenuScreen::showLevel(int32_t value, bool redraw, FramePtr frame) {
    // The number is always stored, so levelValue keeps working while the text is blank.
    levelBox.setNumber(value, false, nullptr);
    if (noLevels_) levelBox.setText("", false, nullptr);
    // The box is redrawn at its current strength, so a fade in progress is not broken.
    if (redraw && frame) levelBox.drawText(levelBox.strength, 0, frame);
}

void MenuScreen::setNoLevels(bool none, FramePtr frame) {
    if (none == noLevels_) return;
    noLevels_ = none;
    // The current value is passed back in, so only its visibility changes; nothing is drawn when
    // the frame is null.
    showLevel(levelValue(), frame != nullptr, frame);
}

void MenuScreen::setToggle(Button& toggle, bool on, FramePtr frame) {
    // The value is always set; the look changes only when a frame is given.
    toggle.toggleValue = on;
    if (frame) toggle.draw(frame);
}

}  // namespace vantrel
