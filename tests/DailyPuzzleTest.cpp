// The daily puzzle's date: read strictly, counted right across months, years and
// leap days, and the puzzle it picks fixed by the date alone.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "play/DailyPuzzle.h"
#include "play/GeneratedLevels.h"

namespace vantrel {

namespace {

TEST(DailyPuzzleTest, DatesAreReadStrictly) {
    CalendarDate date;
    ASSERT_TRUE(parseDate("2026-12-14", date));
    EXPECT_EQ(date, (CalendarDate{2026, 12, 14}));
    EXPECT_EQ(date.number(), 20261214);
    EXPECT_EQ(date.text(), "2026-12-14");
    EXPECT_TRUE(parseDate("2024-02-29", date));  // a leap day
    EXPECT_TRUE(parseDate("2000-02-29", date));
    for (const char* bad : {"2026-2-14", "2026-02-30", "2023-02-29", "1900-02-29", "2026-13-01", "2026-00-10",
                            "2026-01-00", "1969-12-31", "2026/12/14", "2026-12-14x", "", "abcd-ef-gh", "+026-12-14"})
        EXPECT_FALSE(parseDate(bad, date)) << bad;
    EXPECT_EQ(date, (CalendarDate{2000, 2, 29}));  // untouched by the refusals
}

TEST(DailyPuzzleTest, DaysAndWeekendsCountAcrossMonthsAndYears) {
    EXPECT_EQ(daysSinceEpoch({1970, 1, 1}), 0);
    EXPECT_EQ(daysSinceEpoch({2000, 3, 1}), 11017);
    EXPECT_EQ(daysSinceEpoch({2026, 12, 14}), 20801);
    EXPECT_EQ(daysSinceEpoch({2025, 1, 1}) - daysSinceEpoch({2024, 12, 31}), 1);
    EXPECT_EQ(daysSinceEpoch({2024, 3, 1}) - daysSinceEpoch({2024, 2, 28}), 2);
    EXPECT_FALSE(isWeekend({2026, 12, 14}));  // a Monday
    EXPECT_FALSE(isWeekend({2026, 12, 18}));  // a Friday
    EXPECT_TRUE(isWeekend({2026, 12, 19}));
    EXPECT_TRUE(isWeekend({2026, 12, 20}));
}

TEST(DailyPuzzleTest, EachDateHasOneLevelOfItsGradeThatExists) {
    std::set<std::pair<int32_t, int32_t>> seen;
    CalendarDate date{2026, 1, 1};
    for (int day = 0; day < 60; ++day) {
        const DailyLevel level = dailyLevelOf(date);
        EXPECT_EQ(level.grade, isWeekend(date) ? DailyWeekendGrade : DailyWeekdayGrade) << date.text();
        EXPECT_GE(level.number, 1);
        EXPECT_LE(level.number, DailyPoolSize);
        EXPECT_EQ(dailyLevelOf(date).number, level.number);  // the same whoever asks
        seen.insert({level.grade, level.number});
        date.day = date.day % 28 + 1;
        if (date.day == 1) ++date.month;
    }
    // Neighbouring days do not repeat one puzzle.
    EXPECT_GT(seen.size(), 50u);
    // The pool lies within the collection, so every date's level can be made.
    EXPECT_GE(levelgen::generatedLevelCount(DailyWeekdayGrade), DailyPoolSize);
    EXPECT_GE(levelgen::generatedLevelCount(DailyWeekendGrade), DailyPoolSize);
}

}  // namespace

}  // namespace vantrel
