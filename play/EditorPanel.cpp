/*
 * Runs the editor's panel: it loads the background, the buttons, the item name and the frozen
 * clock in layout order, turns clicks and keys into editor commands, and changes the shown time
 * limit itself for the two time buttons. Everything else is left to the editor, which reads the
 * returned command. buttonFor depends on the layout's rule that button i issues command i + 1.
 */
#include "play/EditorPanel.h"

#include <algorithm>

#include "base/InputState.h"
#include "base/SoundCue.h"
#include "graphics/BitmapFont.h"
#include "play/Level.h"
#include "ui/ButtonClick.h"

namespace vantrel {

namespace {

constexpr const char* Background = "Kwix\\lev.png";

// The same clock as the game screen's, frozen: it shows a stored value.
constexpr int32_t ClockLimit = 60000;

// The buttons are the layout's first rows, in command order.
EditorCommand commandOfButton(int32_t index) { return EditorPanelLayout[index].command; }

}  // namespace

// Each step puts every button back at its home rectangle and redraws it, so only the texts change.
bool EditorPanel::transition(bool inward, int32_t step, FramePtr frame) {
    for (Button& b : buttons) {
        b.rect = b.homeRect;
        drawAtRest(b, frame);
    }
    // Step 15 gives 15 * 255 / 30 = 127; when going out the strength is inverted, so it falls from
    // 255 to 0.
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
    // Only a key that maps to a command plays the click.
    if (command != EditorCommand::None) playCue(ButtonClickSound);
    return command;
}

EditorCommand EditorPanel::update(FramePtr frame) {
    trackPen(frame);
    EditorCommand command = EditorCommand::None;
    // Every button is asked every frame, so several clicks in one frame leave the last one's
    // command.
    for (int32_t i = 0; i < ButtonCount; ++i) {
        if (!takeClick(buttons[i])) continue;
        command = commandOfButton(i);
        if (command == EditorCommand::LessTime) clock.subtract(TimeStep, 255, frame);
        // More stops at the longest limit a level file can hold.
        if (command == EditorCommand::MoreTime) {
            // Worked in 64 bits so that the difference cannot overflow. At 500 ms below the limit,
            // 500 ms is added; at the limit, 0.
            const int64_t room = static_cast<int64_t>(Level::LargestTimeLimit) - clock.value;
            clock.add(static_cast<int32_t>(std::clamp<int64_t>(room, 0, TimeStep)), 255, frame);
        }
    }
    return command;
}

// Qualified so that this class's release runs; the base's release is reached from it.
EditorPanel::~EditorPanel() { EditorPanel::release(); }

// Controls are added in the layout's order. A failure returns at once, and release later frees
// whatever was already loaded.
bool EditorPanel::load() {
    if (!loadBackground(Background)) return false;
    for (int32_t i = 0; i < ButtonCount; ++i) {
        const auto& row = EditorPanelLayout[i];
        if (!buttons[i].load(row.rect, row.picture, false) || !addControl(&buttons[i])) return false;
    }
    if (!itemName.initTextBox(placeOf(EditorPanelLayout, EditorControl::ItemName).rect, "", largeFont, &background.info,
                              ColorWhite, AlignCentre, 0) ||
        !addControl(&itemName))
        return false;
    // If the clock cannot be set up, it is never added to the control list.
    if (!clock.initClock(placeOf(EditorPanelLayout, EditorControl::Clock).rect, "", smallFont, &background.info,
                         ColorWhite, false, 0, ClockLimit, 100, 10, 1000))
        return false;
    clock.setNumber(0, false, nullptr);
    // Frozen so that it shows the value set rather than counting.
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
    // None gives index -1 and so null.
    return index >= 0 && index < ButtonCount ? &buttons[static_cast<size_t>(index)] : nullptr;
}

// A negative value is stored as 0.
void EditorPanel::setClockValue(int32_t milliseconds) { clock.value = std::max(milliseconds, 0); }

void EditorPanel::drawClock(FramePtr frame) { clock.tick(255, frame); }

void EditorPanel::setItemName(const std::string& name, FramePtr frame) { itemName.setText(name, true, frame); }

}  // namespace vantrel
