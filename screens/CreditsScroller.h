// The hidden credits line of the main menu: a fast stroke across the flames starts
// it, and the text then runs from right to left through the strip under the menu's
// header, one pixel every 40 ms, while the flames turn green and blue. It ends when
// the text has scrolled out, when the user collection is switched on, or when the
// menu is left.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/BitmapFont.h"
#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

// The text of the line. Its last character is never drawn (the line ends there and
// scrolls out), so it ends with a space.
extern const std::string_view CreditsText;

class CreditsScroller {
public:
    // Milliseconds per pixel of scrolling.
    static constexpr uint32_t StepInterval = 40;
    // Where each new character is drawn, at the right end of the strip.
    static constexpr Rect GlyphCell{225, 29, 239, 42};
    // Steps after the last character, enough for the text to leave the strip.
    static constexpr int32_t ScrollOutSteps = 240;
    // The start stroke: further than this sideways between two pen positions...
    static constexpr int32_t StrokeWidth = 110;
    // ...and less than this up or down.
    static constexpr int32_t StrokeSlant = 10;

    // The picture under the strip (the menu's background) and the font; not owned.
    void attach(const ImageInfo* background, const BitmapFont* font);

    // The start test: not running, the maker's collection selected, and the pen down
    // inside the flames after a jump of more than 110 pixels sideways and less than
    // 10 up or down from its previous position.
    bool startGestureMade(bool userCollection) const;
    // From the first character; the flames head for the credits colours.
    void start();
    // One pixel of scrolling, drawing the next character when the previous one has
    // moved out of its cell. At most one step per 40 ms of tick count; earlier calls
    // do nothing, and steps missed by slow frames are not made up.
    void step(FramePtr frame);
    // Repaints the strip from the background and restores the standard flames.
    void stop(FramePtr frame);
    // One menu frame: the start test, then (while running) a step, or the stop when
    // the user collection has been switched on.
    void advance(bool userCollection, FramePtr frame);

    bool active() const { return active_; }
    // Steps left before the next character (or, after the last one, until the end).
    int32_t countdown() const { return countdown_; }
    // Index of the next character; -1 once the last one has been reached.
    int32_t index() const { return index_; }

private:
    const ImageInfo* background_ = nullptr;
    const BitmapFont* font_ = nullptr;
    bool active_ = false;
    int32_t countdown_ = 0;
    int32_t index_ = 0;
    uint32_t lastStep_ = 0;
};

}  // namespace vantrel
