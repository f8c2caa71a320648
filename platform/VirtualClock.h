// The clock of a game played step by step rather than in real time (the headless
// runner, the browser's test mode): a sixtieth of a second per pass of the main
// loop, plus whatever time is said to pass outside the passes, and a local time
// that starts in the evening of the caper. The same passes give the same times,
// so the same play draws the same pictures.
#pragma once

#include <cstdint>

#include "base/Platform.h"

namespace vantrel {

struct VirtualClock {
    static constexpr uint64_t StartOfDayMs = 20ull * 3600 * 1000;
    static constexpr uint64_t DayMs = 24ull * 3600 * 1000;

    uint64_t passes = 0;
    uint64_t extraMs = 0;  // clock time that passed outside the passes

    uint64_t elapsedMs() const { return passes * 1000 / 60 + extraMs; }
    uint32_t tickCount() const { return static_cast<uint32_t>(elapsedMs()); }
    LocalTime localTime() const {
        const uint64_t ms = (StartOfDayMs + elapsedMs()) % DayMs;
        LocalTime t;
        t.hour = static_cast<int>(ms / 3600000);
        t.minute = static_cast<int>(ms / 60000 % 60);
        t.second = static_cast<int>(ms / 1000 % 60);
        t.millisecond = static_cast<int>(ms % 1000);
        return t;
    }
};

}  // namespace vantrel
