// A rectangle of a screen with a picture, a pressed state and a place in its
// screen's control list. The screen reports presses and releases; the control
// keeps the state, notices changes and auto-repeat pulses, and draws itself.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/Bitmap.h"
#include "graphics/Display.h"
#include "graphics/LoadedImage.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

// While an auto-repeat control is held, it reports a change this often (ms).
constexpr uint32_t RepeatInterval = 180;

class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Clears both rectangles, the link and the press states, and frees the picture.
    virtual void release();
    // Takes the rectangle as both the current and the home rectangle and loads the
    // picture. On failure shows "Could not load control bitmap <%s>", releases and
    // returns false.
    virtual bool load(const Rect& rectangle, const std::string& imagePath, bool repeat);
    // The stylus holds (1) or has left (0) the control. Sets `changed` when the state
    // flips, or while held with auto-repeat once every RepeatInterval.
    virtual void setState(int32_t state, FramePtr frame);
    virtual int32_t getState();
    virtual ~Control();
    // Copies the picture from its top left corner into the rectangle.
    virtual bool draw(FramePtr frame);

    // The same as load for a picture made in memory (tests, tools); no message.
    bool adoptImage(const Rect& rectangle, BitmapHandle bitmap, bool repeat);

    // Left and top inside, right and bottom outside.
    bool contains(int32_t x, int32_t y) const {
        return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
    }

    Rect rect;      // hit and drawing area; screens move it during transitions
    Rect homeRect;  // the rectangle given at load
    Control* next = nullptr;
    int32_t pressState = 0;
    int32_t previousPressState = 0;
    bool autoRepeat = false;
    bool changed = false;
    uint32_t lastChange = 0;
    std::string path;
    LoadedImage image;
};

}  // namespace vantrel
