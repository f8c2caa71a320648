/*
 * Builds the user level screen from UserLevelLayout, turns presses and keys into UserLevelCommand
 * values, and keeps the shown level number inside lowest_..highest_. The state handler calls load,
 * then setLevelRange, setLevel and setName as it opens levels, update or keyCommand each frame,
 * and transition while the screen slides. A slide moves two groups sideways and repaints the
 * background strips they cross; drawAll puts every control back at its home rectangle.
 */
#include "screens/UserLevelScreen.h"

#include <algorithm>
#include <initializer_list>

#include "base/FilePaths.h"
#include "base/InputState.h"
#include "base/SoundCue.h"
#include "graphics/BitmapFont.h"
#include "graphics/RepaintAround.h"
#include "ui/ButtonClick.h"

namespace vantrel {

namespace {

constexpr const char* Background = "Kwix\\lev.png";
constexpr const char* SlideSound = "Kwix\\MenuOpen.wav";

constexpr Rect EditRect = placeOf(UserLevelLayout, UserLevelControl::Edit).rect;
constexpr Rect DeleteRect = placeOf(UserLevelLayout, UserLevelControl::Delete).rect;

// The full-width strips the sliding controls cross: the upper button row, the
// gap between the rows (only the panel reaches into it) and the lower row.
constexpr Rect UpperRow{0, EditRect.top, ScreenWidth, EditRect.bottom};
// With this layout the strip runs from y 298 to 301: Edit ends at 298, Delete starts at 301, and
// only the panel (283 to 316) spans it.
constexpr Rect BetweenRows{0, EditRect.bottom, ScreenWidth, DeleteRect.top};
constexpr Rect LowerRow{0, DeleteRect.top, ScreenWidth, DeleteRect.bottom};

constexpr int32_t InitialLowest = 1;
constexpr int32_t InitialHighest = 60;

Rect shifted(const Rect& r, int32_t dx) { return Rect{r.left + dx, r.top, r.right + dx, r.bottom}; }

}  // namespace

bool UserLevelScreen::transition(bool inward, int32_t step, FramePtr frame) {
    // FullRedraw ends the slide at rest: everything is drawn at home, with no offsets.
    if (step == FullRedraw) {
        drawAll(frame);
        return true;
    }
    // Sliding in plays the sound once, on step 1 alone.
    if (inward && step == 1) playCue(SlideSound);

    // Group 1 goes far enough for the panel to leave the screen, group 2 for a
    // button from the middle column.
    const int32_t first = slideOffset(inward, step, panel.homeRect.width() + 10);
    // At full distance group 1 moves 81 + 10 = 91, taking the panel from x 6..87 to -85..-4 and
    // Edit from 91..161 to 182..252. Group 2 moves 70 + 95 = 165, taking Delete to 256..326, so
    // every control in both groups ends past a screen edge.
    const int32_t second = swappedSlideOffset(inward, step, editButton.homeRect.width() + 95);
    panel.rect = shifted(panel.homeRect, -first);
    editButton.rect = shifted(editButton.homeRect, first);
    newButton.rect = shifted(newButton.homeRect, first);
    deleteButton.rect = shifted(deleteButton.homeRect, second);
    backButton.rect = shifted(backButton.homeRect, second);

    const ImageInfo& picture = background.info;
    // Each strip is repainted around the controls' new rectangles before they are drawn, which
    // erases what the previous step left behind.
    repaintAround(picture, UpperRow, {panel.rect, editButton.rect, newButton.rect}, frame);
    repaintAround(picture, BetweenRows, {panel.rect}, frame);
    repaintAround(picture, LowerRow, {panel.rect, deleteButton.rect, backButton.rect}, frame);
    panel.draw(frame);
    for (Button* b : {&editButton, &newButton, &deleteButton, &backButton}) drawAtRest(*b, frame);
    return true;
}

UserLevelCommand UserLevelScreen::update(FramePtr frame) {
    trackPen(frame);
    UserLevelCommand command = UserLevelCommand::None;
    // These four repeat on every frame their button stays held; when several are held, the last
    // one in this order wins.
    for (UserLevelControl held :
         {UserLevelControl::Edit, UserLevelControl::Delete, UserLevelControl::New, UserLevelControl::Back})
        if (controlOf(held).getState() == 1) command = placeOf(UserLevelLayout, held).command;
    // Share and Import stay on this screen: once a press, however long it is held.
    if (takePulse(shareButton)) command = UserLevelCommand::Share;
    if (takePulse(importButton)) command = UserLevelCommand::Import;
    if (takePulse(nextArrow)) {
        // The sum is taken in 64 bits, so stepping past INT32_MAX cannot overflow before the
        // clamp. In the range 1..60, Next at 60 clamps 61 back to 60, and Next is still returned.
        showNumber(clampToRange(int64_t{levelValue()} + 1), true, frame);
        command = placeOf(UserLevelLayout, UserLevelControl::Next).command;
    }
    if (takePulse(previousArrow)) {
        showNumber(clampToRange(int64_t{levelValue()} - 1), true, frame);
        command = placeOf(UserLevelLayout, UserLevelControl::Previous).command;
    }
    return command;
}

UserLevelCommand UserLevelScreen::keyCommand(int32_t key, FramePtr frame) {
    UserLevelCommand command = UserLevelCommand::None;
    if (key == KeyRight) {
        showNumber(clampToRange(int64_t{levelValue()} + 1), true, frame);
        command = UserLevelCommand::Next;
    } else if (key == KeyLeft) {
        showNumber(clampToRange(int64_t{levelValue()} - 1), true, frame);
        command = UserLevelCommand::Previous;
    } else if (isConfirmKey(key)) {
        command = UserLevelCommand::Edit;
    } else if (key == KeyNew) {
        command = UserLevelCommand::New;
    } else if (key == KeyRemove) {
        command = UserLevelCommand::Delete;
    } else if (isBackKey(key)) {
        command = UserLevelCommand::Back;
    } else if (key == KeyShare) {
        command = UserLevelCommand::Share;
    } else if (key == KeyImport) {
        command = UserLevelCommand::Import;
    }
    // The click plays only for a key that maps to a command.
    if (command != UserLevelCommand::None) playCue(ButtonClickSound);
    return command;
}

UserLevelScreen::~UserLevelScreen() { UserLevelScreen::release(); }

bool UserLevelScreen::load() {
    if (!loadBackground(Background)) return false;
    for (const auto& row : UserLevelLayout) {
        // Text rows have no picture; their boxes are set up below with initTextBox.
        if (row.kind == ControlKind::Text) continue;
        Control& control = controlOf(row.control);
        // The first control that fails to load or to be added ends load with false; the controls
        // loaded before it are freed by release.
        if (!control.load(row.rect, row.picture, false) || !addControl(&control)) return false;
    }
    if (!numberBox.initTextBox(placeOf(UserLevelLayout, UserLevelControl::Number).rect, "", largeFont, &background.info,
                               ColorWhite, AlignCentre, 0) ||
        !addControl(&numberBox))
        return false;
    if (!nameBox.initTextBox(placeOf(UserLevelLayout, UserLevelControl::Name).rect, "", largeFont, &background.info,
                             ColorWhite, AlignCentre, 0) ||
        !addControl(&nameBox))
        return false;
    // Each load resets the range and the number; the number is set with no frame, so nothing is
    // drawn here.
    lowest_ = InitialLowest;
    highest_ = InitialHighest;
    numberBox.setNumber(InitialLowest, false, nullptr);
    return true;
}

void UserLevelScreen::release() {
    for (Control* c :
         std::initializer_list<Control*>{&editButton, &deleteButton, &newButton, &backButton, &previousArrow,
                                         &nextArrow, &panel, &numberBox, &nameBox, &shareButton, &importButton})
        c->release();
    Screen::release();
}

Control& UserLevelScreen::controlOf(UserLevelControl control) {
    switch (control) {
    case UserLevelControl::Edit: return editButton;
    case UserLevelControl::Delete: return deleteButton;
    case UserLevelControl::New: return newButton;
    case UserLevelControl::Back: return backButton;
    case UserLevelControl::Previous: return previousArrow;
    case UserLevelControl::Next: return nextArrow;
    case UserLevelControl::Panel: return panel;
    case UserLevelControl::Number: return numberBox;
    case UserLevelControl::Share: return shareButton;
    case UserLevelControl::Import: return importButton;
    // Name, and any value outside the enum, falls through to nameBox, so every path returns a
    // control.
    case UserLevelControl::Name: break;
    }
    return nameBox;
}

void UserLevelScreen::setLevelRange(int32_t lowestLevel, int32_t highestLevel) {
    lowest_ = lowestLevel;
    highest_ = highestLevel;
}

// Takes min against highest first, then max against lowest, so an empty range gives lowest: with
// 1..0, level 5 becomes min(5,0)=0, then max(0,1)=1. The result is a bound or a level between the
// bounds, so the cast back to 32 bits loses nothing.
int32_t UserLevelScreen::clampToRange(int64_t level) const {
    // The lowest number wins when the range is empty.
    return static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(level, highest_), lowest_));
}

void UserLevelScreen::setLevel(int32_t level, bool redraw, FramePtr frame) {
    showNumber(clampToRange(level), redraw, frame);
}

void UserLevelScreen::showNumber(int32_t level, bool redraw, FramePtr frame) {
    // The number is set first and, for an empty range, its text is then cleared; it is drawn only
    // when redraw is asked for and a frame is given.
    numberBox.setNumber(level, false, nullptr);
    // No level to name: an empty collection shows no number.
    if (highest_ < lowest_) numberBox.setText("", false, nullptr);
    if (redraw && frame) numberBox.drawText(numberBox.strength, 0, frame);
}

void UserLevelScreen::setName(const std::string& name, bool redraw, FramePtr frame) {
    nameBox.setText(name, redraw, frame);
}

void UserLevelScreen::setNameFromPath(const std::string& levelPath, bool redraw, FramePtr frame) {
    // bareName works in place, so it gets a copy of the path.
    std::string name = levelPath;
    bareName(name);
    setName(name, redraw, frame);
}

// Rectangles are reset to home first, undoing any offsets a transition left.
void UserLevelScreen::drawAll(FramePtr frame) {
    // The panel first: the arrows and the number sit on it.
    for (Control* c : std::initializer_list<Control*>{&panel, &editButton, &deleteButton, &newButton, &backButton,
                                                      &previousArrow, &nextArrow, &shareButton, &importButton})
        c->rect = c->homeRect;
    panel.draw(frame);
    for (Button* b : {&editButton, &deleteButton, &newButton, &backButton, &previousArrow, &nextArrow, &shareButton,
                      &importButton})
        drawAtRest(*b, frame);
    // The boxes come last, so their text lies over the panel.
    numberBox.drawText(numberBox.strength, 0, frame);
    nameBox.drawText(nameBox.strength, 0, frame);
}

}  // namespace vantrel
