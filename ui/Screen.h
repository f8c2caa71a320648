// A full-screen picture with controls on it. The base class owns the background
// picture, keeps the controls in insertion order and turns the stylus state of
// each frame into press and release notifications for the control under it.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/Display.h"
#include "graphics/LoadedImage.h"
#include "ui/Control.h"

namespace vantrel {

class Screen {
public:
    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // One step (0..30) of the slide in or out. The base draws nothing.
    virtual bool transition(bool inward, int32_t step, FramePtr frame);
    virtual ~Screen();
    virtual bool load();
    // Empties the control list, forgets the pressed control and frees the background.
    virtual void release();

    // Appends a control to the list. False for no control, or for one that is
    // already in the list (which would close the list into a ring).
    bool addControl(Control* control);
    // Empties the list; the controls themselves are left as they are.
    void clearControls();

    // Press tracking from the global input state. Each screen's own update calls
    // this first, then reads its controls' states and returns what the player chose
    // as its own command type.
    void trackPen(FramePtr frame);

    // Loads the background picture; on failure shows
    // "Error: could not load bitmap <%s>" and returns false.
    bool loadBackground(const std::string& path);

    // Offset of a sliding control at step (0..30) over a distance: sliding in
    // (30 - step)^2 * distance / 841, sliding out (step + 8) * distance / 30,
    // kept within 0..distance.
    static int32_t slideOffset(bool inward, int32_t step, int32_t distance);
    // The same with the easings swapped, for a row that moves against the first:
    // sliding in (22 - step) * distance / 30 (home from step 22), sliding out
    // step^2 * distance / 841, kept within 0..distance.
    static int32_t swappedSlideOffset(bool inward, int32_t step, int32_t distance);

    LoadedImage background;
    Control* controls = nullptr;
    Control* pressedControl = nullptr;
    int32_t count = 0;
};

}  // namespace vantrel
