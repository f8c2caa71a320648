/*
 * initClock stores the bounds and calls reset, and each tick then derives t as lowest plus the
 * ticks elapsed since startTick. pause and resume shift startTick by the paused span, and runOn
 * moves it back by the given amount. tick turns t into the value according to the mode and sounds
 * a warning whenever the whole intervals left drop below warningsLeft. add and subtract change the
 * value directly, but the next unfrozen tick recomputes it from the tick count.
 */
#include "ui/Clock.h"

#include <algorithm>
#include <limits>

#include "base/FilePaths.h"
#include "base/InputState.h"
#include "base/MessageBox.h"
#include "base/Platform.h"
#include "base/SoundOutput.h"
#include "ui/TimeFormat.h"

namespace vantrel {

Clock::~Clock() { Control::release(); }

bool Clock::initClock(const Rect& rectangle, const std::string& caption, const BitmapFont* textFont,
                      const ImageInfo* backgroundImage, Color565 textColour, bool up, int32_t boundA,
                      int32_t boundB, uint32_t displayResolution, int32_t warningCount, int32_t interval) {
    if (!initTextBox(rectangle, caption, textFont, backgroundImage, textColour, AlignLeft, 0)) return false;
    warningSound = ClockWarningSound;
    // The path is made absolute before the existence check, so the check and later playback use
    // the same file.
    toProgramPath(warningSound);
    if (!fileExists(warningSound)) {
        showMessage(formatMessage("error: cannot find file <%s>. Please re-install the product.", warningSound));
        appRunning = false;
        return false;
    }
    // Unsigned casts make -1 the largest value, so a -1 bound becomes the max, and limit reads
    // back as -1, which is NoLimit. Bounds 60000 and 0 give lowest 0 and limit 60000.
    const uint32_t a = static_cast<uint32_t>(boundA);
    const uint32_t b = static_cast<uint32_t>(boundB);
    lowest = std::min(a, b);
    limit = static_cast<int32_t>(std::max(a, b));
    countUp = up;
    resolution = displayResolution;
    warnings = warningCount;
    warningInterval = interval;
    reset();
    return true;
}

void Clock::reset() {
    Platform& p = platform();
    shown = 0;
    pauseTick = 0;
    startTick = p.tickCount();
    // A negative warning count allows no warnings.
    warningsLeft = static_cast<uint32_t>(std::max(warnings, 0));
    justReset = true;
    paused = false;
    if (!hasLimit()) {
        const LocalTime t = p.localTime();
        // Milliseconds since midnight; for example, 10:30:00.250 gives 37800250, so t tracks the
        // time of day.
        lowest = static_cast<uint32_t>((t.hour * 3600 + t.minute * 60 + t.second) * 1000 + t.millisecond);
    }
}

void Clock::pause() {
    pauseTick = platform().tickCount();
    paused = true;
}

void Clock::resume() {
    // Adding the paused span removes it from the elapsed count; a 2000 ms pause moves startTick
    // 2000 later.
    startTick += platform().tickCount() - pauseTick;
    pauseTick = 0;
    paused = false;
}

bool Clock::timeUp() const {
    if (!hasLimit()) return false;
    if (countUp) return value >= limit;
    return static_cast<int64_t>(value) <= static_cast<int64_t>(lowest);
}

void Clock::tick(int32_t drawStrength, FramePtr frame) {
    if (paused) return;
    if (!frozen) {
        const uint32_t t = lowest + platform().tickCount() - startTick;
        // At full strength the tick waits a whole resolution step; with resolution 100 and shown
        // 5000, ticks before t = 5100 return early.
        if (static_cast<uint64_t>(t) < static_cast<uint64_t>(shown) + resolution && drawStrength == 255) return;

        const int32_t old = value;
        if (!hasLimit()) {
            shown = t;
            value = static_cast<int32_t>(t);
        } else if (!countUp) {
            shown = t;
            // Countdown example: limit 60000, lowest 0 and 12500 ms elapsed give a value of 47500;
            // the value is never taken below lowest.
            const int64_t left = static_cast<int64_t>(limit) - t;
            value = static_cast<int32_t>(std::max<int64_t>(left, lowest));
            colour = static_cast<int64_t>(value) > static_cast<int64_t>(lowest) ? ColorWhite : ColorRed;
        } else {
            // Counting up stops at the limit, and shown follows the capped value, so the
            // resolution check stays relative to it.
            const int64_t upTo = std::min<int64_t>(t, limit);
            value = static_cast<int32_t>(upTo);
            shown = static_cast<uint32_t>(upTo);
            colour = value < limit ? ColorWhite : ColorRed;
        }
        // An unchanged value skips the warnings and the redraw, and justReset stays set until a
        // tick that does change.
        if (value == old) return;

        // The first changed tick after a reset never warns.
        if (hasLimit() && !timeUp() && !justReset && warningInterval > 0) {
            const int64_t remaining = countUp ? static_cast<int64_t>(limit) - value
                                              : static_cast<int64_t>(value) - lowest;
            // The warning window is warnings times warningInterval; 10 warnings of 1000 ms cover
            // the last 10 seconds.
            if (remaining < static_cast<int64_t>(warnings) * warningInterval) {
                // Magenta with a rising green: the text pulses towards white twice per interval.
                const int64_t green = static_cast<int64_t>(value) % warningInterval * 128 / warningInterval % 64;
                colour = static_cast<Color565>(ColorMagenta | ((green & 63) << 5));
                // k is the number of whole intervals left. With 9400 ms remaining, k is 9, which
                // is below 10, so the sound plays once and warningsLeft becomes 9.
                const int64_t k = remaining / warningInterval;
                if (k < warningsLeft) {
                    platform().onCue(ClockWarningSound);
                    playSoundFile(warningSound);
                    warningsLeft = static_cast<uint32_t>(k);
                }
            }
        }
        justReset = false;
    }
    showValue(drawStrength, frame);
}

void Clock::showValue(int32_t drawStrength, FramePtr frame) {
    // A negative value is shown as zero.
    text = formatClockTime(static_cast<uint32_t>(std::max(value, 0)), resolution);
    length = static_cast<int32_t>(text.size());
    drawText(drawStrength, 0, frame);
}

void Clock::add(int32_t ms, int32_t drawStrength, FramePtr frame) {
    const int64_t sum = static_cast<int64_t>(value) + ms;
    // The sum is widened so that it cannot overflow, then held to 0..INT32_MAX.
    value = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    showValue(drawStrength, frame);
}

void Clock::subtract(int32_t ms, int32_t drawStrength, FramePtr frame) {
    const int64_t difference = static_cast<int64_t>(value) - ms;
    // A result outside 0..INT32_MAX leaves the value unchanged rather than clamping it.
    if (difference >= 0 && difference <= std::numeric_limits<int32_t>::max())
        value = static_cast<int32_t>(difference);
    showValue(drawStrength, frame);
}

void Clock::runOn(uint32_t ms) {
    if (paused) return;
    // The count is taken from the tick count since startTick, in unsigned
    // arithmetic that wraps with it.
    startTick -= ms;
}

std::string Clock::timePhrase() const {
    // With limit 60000 and value 47500, this passes 12500; a negative difference becomes 0.
    const int64_t used = static_cast<int64_t>(limit) - value;
    return vantrel::timePhrase(static_cast<uint32_t>(std::clamp<int64_t>(used, 0, std::numeric_limits<uint32_t>::max())));
}

}  // namespace vantrel
