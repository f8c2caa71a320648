#include "play/EditorPanel.h"

#include <algorithm>

#include "base/FilePaths.h"
#include "base/InputState.h"
#include "graphics/BitmapFont.h"
#include "play/Level.h"
#include "ui/ButtonClick.h"

namespace {

constexpr const char* Background = "Kwix\\lev.png";

// Pictures and places of the buttons, in command order. The two arrow pictures
// serve twice: for the palette (left column) and beside the time limit.
struct ButtonPlace {
    Rect rect;
    const char* picture;
};
constexpr ButtonPlace Places[EditorPanel::ButtonCount] = {
    {{0, 282, 15, 298}, "Kwix\\but_15.png"},    {{0, 301, 15, 317}, "Kwix\\but_16.png"},
    {{121, 282, 136, 298}, "Kwix\\but_15.png"}, {{180, 282, 195, 298}, "Kwix\\but_16.png"},
    {{56, 283, 96, 298}, "Kwix\\but_17.png"},   {{56, 301, 96, 316}, "Kwix\\but_18.png"},
    {{98, 283, 120, 298}, "Kwix\\but_19.png"},  {{98, 301, 120, 316}, "Kwix\\but_20.png"},
    {{122, 301, 176, 316}, "Kwix\\but_21.png"}, {{196, 283, 238, 298}, "Kwix\\but_23.png"},
    {{178, 301, 238, 316}, "Kwix\\but_22.png"},
};

constexpr Rect ItemNameRect{35, 4, 205, 17};
constexpr Rect ClockRect{138, 286, 179, 299};

// The same clock as the game screen's, frozen: it shows a stored value.
constexpr int32_t ClockLimit = 60000;

EditorCommand commandOfButton(int32_t index) { return static_cast<EditorCommand>(index + 1); }

}  // namespace

bool EditorPanel::transition(bool inward, int32_t step, FramePtr frame) {
    for (Button& b : buttons) {
        b.rect = b.homeRect;
        drawAtRest(b, frame);
    }
    const int32_t fade = std::clamp<int32_t>(step, 0, 30) * 255 / 30;
    const int32_t strength = inward ? fade : 255 - fade;
    itemName.drawText(strength, 0, frame);
    clock.tick(strength, frame);
    return true;
}

EditorCommand EditorPanel::keyCommand(int32_t key) const {
    EditorCommand command = EditorCommand::None;
    if (key == KeyRestart) command = EditorCommand::Rotate;
    else if (key == KeyRemove) command = EditorCommand::Remove;
    if (command != EditorCommand::None) playCue(ButtonClickSound);
    return command;
}

EditorCommand EditorPanel::update(FramePtr frame) {
    trackPen(frame);
    EditorCommand command = EditorCommand::None;
    for (int32_t i = 0; i < ButtonCount; ++i) {
        if (!takeClick(buttons[i])) continue;
        command = commandOfButton(i);
        if (command == EditorCommand::LessTime) clock.subtract(TimeStep, 255, frame);
        // More stops at the longest limit a level file can hold.
        if (command == EditorCommand::MoreTime) {
            const int64_t room = static_cast<int64_t>(Level::LargestTimeLimit) - clock.value;
            clock.add(static_cast<int32_t>(std::clamp<int64_t>(room, 0, TimeStep)), 255, frame);
        }
    }
    return command;
}

EditorPanel::~EditorPanel() { EditorPanel::release(); }

bool EditorPanel::load() {
    if (!loadBackground(Background)) return false;
    for (int32_t i = 0; i < ButtonCount; ++i) {
        if (!buttons[i].load(Places[i].rect, Places[i].picture, false) || !addControl(&buttons[i])) return false;
    }
    if (!itemName.initTextBox(ItemNameRect, "", largeFont, &background.info, ColorWhite, AlignCentre, 0) ||
        !addControl(&itemName))
        return false;
    if (!clock.initClock(ClockRect, "", smallFont, &background.info, ColorWhite, false, 0, ClockLimit, 100, 10, 1000))
        return false;
    clock.setNumber(0, false, nullptr);
    clock.setFrozen(true);
    return addControl(&clock);
}

void EditorPanel::release() {
    for (Button& b : buttons) b.release();
    itemName.release();
    clock.release();
    Screen::release();
}

Button* EditorPanel::buttonFor(EditorCommand command) {
    const int32_t index = static_cast<int32_t>(command) - 1;
    return index >= 0 && index < ButtonCount ? &buttons[static_cast<size_t>(index)] : nullptr;
}

void EditorPanel::setClockValue(int32_t milliseconds) { clock.value = std::max(milliseconds, 0); }

void EditorPanel::drawClock(FramePtr frame) { clock.tick(255, frame); }

void EditorPanel::setItemName(const std::string& name, FramePtr frame) { itemName.setText(name, true, frame); }
