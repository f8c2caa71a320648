// The screen of the level editor: the picture "Kwix\\lev.png" with the board area
// free, the selected item's name at the top, and below the board eleven buttons,
// the level's time limit and the palette preview square (which the editor draws
// into). The buttons issue the editor's commands; the editor carries them out and
// sets the item name and the time limit shown here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "graphics/Display.h"
#include "play/EditorPanelLayout.h"
#include "ui/Button.h"
#include "ui/Clock.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"

namespace vantrel {

class EditorPanel : public Screen {
public:
    static constexpr int32_t ButtonCount = static_cast<int32_t>(EditorCommand::Cancel);

    // One step of the time limit buttons (ms).
    static constexpr int32_t TimeStep = 1000;

    EditorPanel() = default;

    // One step (0..30) of coming in or going: the buttons stay in place, the item
    // name and the time limit fade in or out. Nothing slides.
    bool transition(bool inward, int32_t step, FramePtr frame) override;
    // Press tracking, then the command of the button clicked in this frame (asked
    // in command order: the last one wins). The time limit buttons also change the
    // shown time at once: less never below 0, more never beyond the longest limit
    // a level file holds.
    EditorCommand update(FramePtr frame);
    // The command of a key, with its button's click: R rotates, Backspace and
    // Delete remove. (The arrow keys move the editor's cursor.)
    EditorCommand keyCommand(int32_t key) const;
    ~EditorPanel() override;
    // The background, the buttons, the item name and the time limit (frozen at 0);
    // false (after the loader's message) when any of them cannot be loaded.
    bool load() override;
    // Frees the pictures of the background and of every button.
    void release() override;

    // The button of a command; null for None.
    Button* buttonFor(EditorCommand command);

    // The time limit shown (ms, never negative); setting it does not draw.
    void setClockValue(int32_t milliseconds);
    int32_t clockValue() const { return clock.value; }
    void drawClock(FramePtr frame);

    // Replaces the item name and redraws it (an empty text clears the box).
    void setItemName(const std::string& name, FramePtr frame);

    std::array<Button, ButtonCount> buttons;  // in command order
    TextBox itemName;
    Clock clock;
};

}  // namespace vantrel
