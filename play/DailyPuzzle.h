// The daily puzzle: one level of the generated collection a day, the same for
// every player on that date and chosen from the date alone, so that it needs no
// server. Weekdays draw from the middle grade, weekends from the one above.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

struct CalendarDate {
    int32_t year = 1970;
    int32_t month = 1;  // 1 .. 12
    int32_t day = 1;    // 1 .. 31

    // YYYYMMDD, as 20261214: the day's name in the settings.
    int32_t number() const { return year * 10000 + month * 100 + day; }
    // "2026-12-14".
    std::string text() const;
    friend constexpr bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// "YYYY-MM-DD", a date that exists, years 1970 to 9999; false for anything else.
bool parseDate(std::string_view text, CalendarDate& out);
// Days since 1970-01-01 (negative before).
int64_t daysSinceEpoch(const CalendarDate& date);
// Saturday or Sunday.
bool isWeekend(const CalendarDate& date);
// The date on the machine's clock where the player is (the local time zone).
CalendarDate localDate();

// Which generated level is a date's puzzle.
struct DailyLevel {
    int32_t grade = 0;
    int32_t number = 0;
};

// The puzzle is drawn from the first DailyPoolSize levels of its grade: levels
// keep their numbers as the collection grows, so a date's puzzle never changes.
constexpr int32_t DailyPoolSize = 150;
constexpr int32_t DailyWeekdayGrade = 3;
constexpr int32_t DailyWeekendGrade = 4;

DailyLevel dailyLevelOf(const CalendarDate& date);

}  // namespace vantrel
