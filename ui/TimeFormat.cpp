/*
 * Splits a millisecond count into hours, minutes, seconds and milliseconds with one shared helper,
 * then writes it either as a zero-padded clock text or as an English phrase; nothing is kept
 * between calls.
 */
#include "ui/TimeFormat.h"

#include <cstdio>

namespace vantrel {

namespace {

struct TimeParts {
    uint32_t hours;
    uint32_t minutes;
    uint32_t seconds;
    uint32_t milliseconds;
};

// Each part is what remains after the larger ones are taken off: 3723450 gives 1 h, 2 min, 3 s,
// 450 ms.
TimeParts split(uint32_t v) {
    TimeParts p;
    p.hours = v / 3600000;
    p.minutes = (v - p.hours * 3600000) / 60000;
    p.seconds = (v - p.hours * 3600000 - p.minutes * 60000) / 1000;
    p.milliseconds = v - p.hours * 3600000 - p.minutes * 60000 - p.seconds * 1000;
    return p;
}

}  // namespace

std::string formatClockTime(uint32_t valueMs, uint32_t resolution) {
    const TimeParts p = split(valueMs);
    char buffer[48];
    if (resolution > 999) {
        std::snprintf(buffer, sizeof buffer, "%.2u:%.2u:%.2u", p.hours, p.minutes, p.seconds);
    } else {
        // A resolution of 0 would divide by zero; it shows milliseconds instead.
        const uint32_t step = resolution == 0 ? 1 : resolution;
        // The fraction is milliseconds divided by the step, and "%.1u" sets only a minimum width,
        // so 450 ms shows ".4" at 100 but ".450" at 1.
        std::snprintf(buffer, sizeof buffer, "%.2u:%.2u:%.2u.%.1u", p.hours, p.minutes, p.seconds,
                      p.milliseconds / step);
    }
    return buffer;
}

std::string timePhrase(uint32_t durationMs) {
    const TimeParts p = split(durationMs);
    std::string out;
    char buffer[48];
    if (p.hours > 0) {
        std::snprintf(buffer, sizeof buffer, "%u hour%s", p.hours, p.hours > 1 ? "s" : "");
        out += buffer;
    }
    if (p.minutes > 0) {
        std::snprintf(buffer, sizeof buffer, "%s%u minute%s", out.empty() ? "" : ", ", p.minutes,
                      p.minutes > 1 ? "s" : "");
        out += buffer;
    }
    // Only seconds join with " and "; minutes join with ", ", so 3603000 gives "1 hour and 3
    // seconds".
    if (p.seconds > 0) {
        std::snprintf(buffer, sizeof buffer, "%s%u second%s", out.empty() ? "" : " and ", p.seconds,
                      p.seconds > 1 ? "s" : "");
        out += buffer;
    }
    return out;
}

}  // namespace vantrel
