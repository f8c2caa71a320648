// Where the player picks a level to work on in the editor: the picture
// "Kwix\\lev.png" with the chosen level drawn behind as a preview (by the state
// handler), a panel with the level number between two arrows, the level's file
// name at the top with the Share and Import buttons beside it, and the Edit,
// Delete, New and Back buttons. The screen only
// shows and counts; the state handler opens the levels and acts on the commands.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/Display.h"
#include "screens/UserLevelLayout.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"

namespace vantrel {

class UserLevelScreen : public Screen {
public:
    // The step that asks transition for the whole screen at rest.
    static constexpr int32_t FullRedraw = 255;

    UserLevelScreen() = default;

    // One step (0..30) of the slide, or FullRedraw. Two groups move sideways: the
    // panel (to the left) with the Edit and New row (to the right) eases out
    // quadratically when coming in; the Delete and Back row (to the right) comes in
    // linearly, home from step 22. The strips they uncover are repainted from the
    // background. Only the four buttons and the panel are drawn while sliding (Share
    // and Import, in the top bar, stand with the name).
    // Sliding in at step 1 plays "Kwix\\MenuOpen.wav".
    bool transition(bool inward, int32_t step, FramePtr frame) override;
    // Press tracking, then the command: Edit, Delete, New and Back while held,
    // Share and Import once per press;
    // the arrows once per press, stepping the number within the range and
    // redrawing it. A later test overwrites an earlier one.
    UserLevelCommand update(FramePtr frame);
    // The command of a key, with its button's click: Left and Right step the
    // number as the arrows do, Enter, Space and A edit, N makes a new level,
    // Backspace and Delete delete, Escape and B go back, X shares the level and I
    // imports one.
    UserLevelCommand keyCommand(int32_t key, FramePtr frame);
    ~UserLevelScreen() override;
    // The background, the buttons, the arrows, the panel and both boxes; false
    // (after the loader's message) when any of them cannot be loaded. The range
    // is then 1 to 60 and the number 1.
    bool load() override;
    // Frees the pictures of the background and of every control.
    void release() override;

    // The numbers the arrows step through. An empty range (highest below lowest)
    // keeps the number at lowest, and shows none: there is no level to number.
    void setLevelRange(int32_t lowestLevel, int32_t highestLevel);
    // Shows the number, brought into the range.
    void setLevel(int32_t level, bool redraw, FramePtr frame);
    int32_t levelValue() const { return numberBox.getValue(); }
    // Shows the level's name (the bare file name, "L0003").
    void setName(const std::string& name, bool redraw, FramePtr frame);
    // The same from the level file's path: the name without folder and extension.
    void setNameFromPath(const std::string& levelPath, bool redraw, FramePtr frame);
    // Every control at its place: the panel, the buttons and arrows on it, both boxes.
    void drawAll(FramePtr frame);

    int32_t lowest() const { return lowest_; }
    int32_t highest() const { return highest_; }

    Button editButton;
    Button deleteButton;
    Button newButton;
    Button backButton;
    Button shareButton;
    Button importButton;
    Button previousArrow;
    Button nextArrow;
    Control panel;
    TextBox numberBox;
    TextBox nameBox;

private:
    // The control a row of the layout makes.
    Control& controlOf(UserLevelControl control);
    int32_t clampToRange(int64_t level) const;
    // The number box takes the level; it shows it unless the range is empty.
    void showNumber(int32_t level, bool redraw, FramePtr frame);

    int32_t lowest_ = 1;
    int32_t highest_ = 60;
};

}  // namespace vantrel
