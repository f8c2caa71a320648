// A text box that shows a time computed from the tick count: a countdown to a
// lower bound, a count up to a limit, or (without a limit) the time of day. White
// while time remains, red when it has run out; during the last intervals the text
// pulses and a warning sounds once per interval. It can be paused and frozen.
#pragma once

#include <cstdint>
#include <string>

#include "ui/TextBox.h"

namespace vantrel {

// The warning sound, relative to the program directory.
inline constexpr const char* ClockWarningSound = "Kwix\\Warning.wav";

// `limit` of a clock that shows the time of day.
constexpr int32_t NoLimit = -1;

class Clock : public TextBox {
public:
    Clock() = default;
    ~Clock() override;

    // Advances the value from the tick count and redraws it when it changed. At
    // strength 255 the value is looked at only once per `resolution`; any other
    // strength (fades) redraws on every change.
    virtual void tick(int32_t strength, FramePtr frame);

    // A left-aligned static text box; the bounds are taken in either order (as
    // unsigned numbers, so -1 and -1 mean no limit). When the warning sound is
    // missing, shows "error: cannot find file <%s>. Please re-install the
    // product.", stops the program and returns false.
    bool initClock(const Rect& rectangle, const std::string& caption, const BitmapFont* textFont,
                   const ImageInfo* backgroundImage, Color565 textColour, bool up, int32_t boundA, int32_t boundB,
                   uint32_t displayResolution, int32_t warningCount, int32_t interval);

    // Starts counting now; a clock without a limit starts at the time of day.
    void reset();
    void pause();
    void resume();
    bool isPaused() const { return paused; }
    // False without a limit; counting up: the limit is reached; down: the lower bound.
    bool timeUp() const;
    // Changes the value by ms and redraws it. Subtracting never makes it negative.
    void add(int32_t ms, int32_t drawStrength, FramePtr frame);
    void subtract(int32_t ms, int32_t drawStrength, FramePtr frame);
    // Moves the running count on by ms at once, as if that much more time had
    // passed: a countdown loses it (never going below its lower bound). The next
    // tick shows it. Nothing while paused.
    void runOn(uint32_t ms);
    void setFrozen(bool on) { frozen = on; }
    void setLimit(int32_t newLimit) { limit = newLimit; }
    // The time used (`limit` minus the value) in words.
    std::string timePhrase() const;

    bool frozen = false;
    bool countUp = true;
    bool justReset = false;
    bool paused = false;
    uint32_t shown = 0;
    uint32_t resolution = 100;
    uint32_t startTick = 0;
    uint32_t pauseTick = 0;
    uint32_t lowest = 0;
    int32_t limit = 1;
    int32_t warnings = 10;
    int32_t warningInterval = 1000;
    uint32_t warningsLeft = 10;
    std::string warningSound = ClockWarningSound;

private:
    bool hasLimit() const { return limit != NoLimit; }
    void showValue(int32_t drawStrength, FramePtr frame);
};

}  // namespace vantrel
