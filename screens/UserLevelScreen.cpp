#include "screens/UserLevelScreen.h"

#include <algorithm>
#include <initializer_list>

#include "base/FilePaths.h"
#include "base/InputState.h"
#include "graphics/BitmapFont.h"
#include "graphics/RepaintAround.h"
#include "ui/ButtonClick.h"

namespace {

constexpr const char* Background = "Kwix\\lev.png";
constexpr const char* SlideSound = "Kwix\\MenuOpen.wav";

constexpr Rect EditRect{91, 283, 161, 298};
constexpr Rect DeleteRect{91, 301, 161, 316};
constexpr Rect NewRect{165, 283, 235, 298};
constexpr Rect BackRect{165, 301, 235, 316};
constexpr Rect PreviousRect{10, 289, 30, 309};
constexpr Rect NextRect{63, 289, 83, 309};
constexpr Rect NumberRect{34, 291, 61, 309};
constexpr Rect NameRect{175, 5, 239, 18};
constexpr Rect PanelRect{6, 283, 87, 316};

// The full-width strips the sliding controls cross: the upper button row, the
// gap between the rows (only the panel reaches into it) and the lower row.
constexpr Rect UpperRow{0, EditRect.top, ScreenWidth, EditRect.bottom};
constexpr Rect BetweenRows{0, EditRect.bottom, ScreenWidth, DeleteRect.top};
constexpr Rect LowerRow{0, DeleteRect.top, ScreenWidth, DeleteRect.bottom};

constexpr int32_t InitialLowest = 1;
constexpr int32_t InitialHighest = 60;

Rect shifted(const Rect& r, int32_t dx) { return Rect{r.left + dx, r.top, r.right + dx, r.bottom}; }

}  // namespace

bool UserLevelScreen::transition(bool inward, int32_t step, FramePtr frame) {
    if (step == FullRedraw) {
        drawAll(frame);
        return true;
    }
    if (inward && step == 1) playCue(SlideSound);

    // Group 1 goes far enough for the panel to leave the screen, group 2 for a
    // button from the middle column.
    const int32_t first = slideOffset(inward, step, panel.homeRect.width() + 10);
    const int32_t second = swappedSlideOffset(inward, step, editButton.homeRect.width() + 95);
    panel.rect = shifted(panel.homeRect, -first);
    editButton.rect = shifted(editButton.homeRect, first);
    newButton.rect = shifted(newButton.homeRect, first);
    deleteButton.rect = shifted(deleteButton.homeRect, second);
    backButton.rect = shifted(backButton.homeRect, second);

    const ImageInfo& picture = background.info;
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
    if (editButton.getState() == 1) command = UserLevelCommand::Edit;
    if (deleteButton.getState() == 1) command = UserLevelCommand::Delete;
    if (newButton.getState() == 1) command = UserLevelCommand::New;
    if (backButton.getState() == 1) command = UserLevelCommand::Back;
    if (takePulse(nextArrow)) {
        numberBox.setNumber(clampToRange(int64_t{levelValue()} + 1), true, frame);
        command = UserLevelCommand::Next;
    }
    if (takePulse(previousArrow)) {
        numberBox.setNumber(clampToRange(int64_t{levelValue()} - 1), true, frame);
        command = UserLevelCommand::Previous;
    }
    return command;
}

UserLevelCommand UserLevelScreen::keyCommand(int32_t key, FramePtr frame) {
    UserLevelCommand command = UserLevelCommand::None;
    if (key == KeyRight) {
        numberBox.setNumber(clampToRange(int64_t{levelValue()} + 1), true, frame);
        command = UserLevelCommand::Next;
    } else if (key == KeyLeft) {
        numberBox.setNumber(clampToRange(int64_t{levelValue()} - 1), true, frame);
        command = UserLevelCommand::Previous;
    } else if (isConfirmKey(key)) {
        command = UserLevelCommand::Edit;
    } else if (key == KeyNew) {
        command = UserLevelCommand::New;
    } else if (key == KeyRemove) {
        command = UserLevelCommand::Delete;
    } else if (isBackKey(key)) {
        command = UserLevelCommand::Back;
    }
    if (command != UserLevelCommand::None) playCue(ButtonClickSound);
    return command;
}

UserLevelScreen::~UserLevelScreen() { UserLevelScreen::release(); }

bool UserLevelScreen::load() {
    if (!loadBackground(Background)) return false;
    const struct {
        Control* control;
        Rect rect;
        const char* picture;
    } pictured[] = {
        {&editButton, EditRect, "Kwix\\but_11.png"},         {&deleteButton, DeleteRect, "Kwix\\but_12.png"},
        {&newButton, NewRect, "Kwix\\but_13.png"},           {&backButton, BackRect, "Kwix\\but_14.png"},
        {&previousArrow, PreviousRect, "Kwix\\but_07.png"}, {&nextArrow, NextRect, "Kwix\\but_08.png"},
        {&panel, PanelRect, "Kwix\\panlev.png"},
    };
    for (const auto& p : pictured) {
        if (!p.control->load(p.rect, p.picture, false) || !addControl(p.control)) return false;
    }
    if (!numberBox.initTextBox(NumberRect, "", largeFont, &background.info, ColorWhite, AlignCentre, 0) ||
        !addControl(&numberBox))
        return false;
    if (!nameBox.initTextBox(NameRect, "", largeFont, &background.info, ColorWhite, AlignCentre, 0) ||
        !addControl(&nameBox))
        return false;
    lowest_ = InitialLowest;
    highest_ = InitialHighest;
    numberBox.setNumber(InitialLowest, false, nullptr);
    return true;
}

void UserLevelScreen::release() {
    for (Control* c : std::initializer_list<Control*>{&editButton, &deleteButton, &newButton, &backButton,
                                                      &previousArrow, &nextArrow, &panel, &numberBox, &nameBox})
        c->release();
    Screen::release();
}

void UserLevelScreen::setLevelRange(int32_t lowestLevel, int32_t highestLevel) {
    lowest_ = lowestLevel;
    highest_ = highestLevel;
}

int32_t UserLevelScreen::clampToRange(int64_t level) const {
    // The lowest number wins when the range is empty.
    return static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(level, highest_), lowest_));
}

void UserLevelScreen::setLevel(int32_t level, bool redraw, FramePtr frame) {
    numberBox.setNumber(clampToRange(level), redraw, frame);
}

void UserLevelScreen::setName(const std::string& name, bool redraw, FramePtr frame) {
    nameBox.setText(name, redraw, frame);
}

void UserLevelScreen::setNameFromPath(const std::string& levelPath, bool redraw, FramePtr frame) {
    std::string name = levelPath;
    bareName(name);
    setName(name, redraw, frame);
}

void UserLevelScreen::drawAll(FramePtr frame) {
    // The panel first: the arrows and the number sit on it.
    for (Control* c : std::initializer_list<Control*>{&panel, &editButton, &deleteButton, &newButton, &backButton,
                                                      &previousArrow, &nextArrow})
        c->rect = c->homeRect;
    panel.draw(frame);
    for (Button* b : {&editButton, &deleteButton, &newButton, &backButton, &previousArrow, &nextArrow})
        drawAtRest(*b, frame);
    numberBox.drawText(numberBox.strength, 0, frame);
    nameBox.drawText(nameBox.strength, 0, frame);
}
