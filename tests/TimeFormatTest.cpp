/*
 * Table-driven checks of the two time formatters: formatClockTime turns a millisecond count into
 * an hours:minutes:seconds text whose fraction digits follow the resolution, and timePhrase spells
 * a duration out in words.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/TimeFormat.h"

namespace vantrel {

namespace {

TEST(TimeFormatTest, ClockTexts) {
    struct Case {
        uint32_t value, resolution;
        const char* text;
    };
    // Fractions are cut, not rounded: 49799 at resolution 100 shows 49.7, and 50999 at 1000 shows
    // 50.
    const Case cases[] = {
        {50000, 100, "00:00:50.0"},
        {49700, 100, "00:00:49.7"},
        {49799, 100, "00:00:49.7"},
        {0, 100, "00:00:00.0"},
        {50000, 1000, "00:00:50"},
        {50999, 1000, "00:00:50"},
        {3723400, 1000, "01:02:03"},
        {86399000, 1000, "23:59:59"},
        {86400000, 1000, "24:00:00"},  // the hours run on past midnight
        {360000000, 1000, "100:00:00"},
        {1234, 10, "00:00:01.23"},  // finer steps give more digits
        {1234, 0, "00:00:01.234"},
        {1234, 999, "00:00:01.0"},
    };
    for (const Case& k : cases) EXPECT_EQ(formatClockTime(k.value, k.resolution), k.text) << k.value;
}

TEST(TimeFormatTest, TimePhrases) {
    struct Case {
        uint32_t duration;
        const char* phrase;
    };
    // Only the seconds are joined with "and", hours and minutes with a comma; a zero part is left
    // out, and anything under one whole second gives an empty phrase.
    const Case cases[] = {
        {0, ""},
        {999, ""},
        {1000, "1 second"},
        {2500, "2 seconds"},
        {61000, "1 minute and 1 second"},
        {65000, "1 minute and 5 seconds"},
        {120000, "2 minutes"},
        {3600000, "1 hour"},
        {3605000, "1 hour and 5 seconds"},
        {3660000, "1 hour, 1 minute"},
        {3723000, "1 hour, 2 minutes and 3 seconds"},
        {7322000, "2 hours, 2 minutes and 2 seconds"},
    };
    for (const Case& k : cases) EXPECT_EQ(timePhrase(k.duration), k.phrase) << k.duration;
}

}  // namespace

}  // namespace vantrel
