/*
 * Formats and parses YYYY-MM-DD dates, turns a date into a count of days from 1970-01-01, and uses
 * that count both for the weekday and for the daily puzzle. dailyLevelOf takes the grade from
 * whether the day falls on a weekend and the level number from a mixed form of the day count, so
 * the same date always gives the same level.
 */
#include "play/DailyPuzzle.h"

#include <cstdio>
#include <ctime>

namespace vantrel {

namespace {

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool isLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Month must already be 1..12, since it indexes the table; parseDate checks the month before
// calling.
int32_t daysInMonth(int32_t year, int32_t month) {
    constexpr int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// A well-mixed number from the day, so that neighbouring days land far apart.
uint64_t mixed(uint64_t x) {
    // One pass of the splitmix64 finaliser, the same steps as DesignRandom::next applied to x.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

std::string CalendarDate::text() const {
    // Ten characters and the terminator fit easily; snprintf cuts the text rather than overrun the
    // buffer.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", static_cast<int>(year), static_cast<int>(month),
                  static_cast<int>(day));
    return buffer;
}

bool parseDate(std::string_view text, CalendarDate& out) {
    // The shape is checked first, so the digit reads below stay inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // Stops at the first character that is not a digit; the partial value is dropped because out
    // is only written at the end.
    auto digits = [&text](size_t from, size_t count, int32_t& value) {
        value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    CalendarDate date;
    if (!digits(0, 4, date.year) || !digits(5, 2, date.month) || !digits(8, 2, date.day)) return false;
    // Four digits already cap the year at 9999; on any failure out is left untouched.
    if (date.year < 1970 || date.month < 1 || date.month > 12) return false;
    if (date.day < 1 || date.day > daysInMonth(date.year, date.month)) return false;
    out = date;
    return true;
}

int64_t daysSinceEpoch(const CalendarDate& date) {
    // Days from civil (proleptic Gregorian), March-based years.
    const int64_t y = date.month <= 2 ? date.year - 1 : date.year;
    // Flooring division for negative years; January and February count as the end of the previous
    // year so that a leap day falls last.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t m = date.month;
    // Day of a March-based year: 1 January gives (153 * 10 + 2) / 5 + 0 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives y 1969, era 4, yoe 369 and doe 135080, so 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

bool isWeekend(const CalendarDate& date) {
    // 1970-01-01 was a Thursday (day 4 counting Sunday as 0).
    const int64_t weekday = ((daysSinceEpoch(date) + 4) % 7 + 7) % 7;
    return weekday == 0 || weekday == 6;
}

CalendarDate localDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the clock cannot be converted, the default date, 1970-01-01, is returned.
    if (localtime_r(&now, &local) == nullptr) return CalendarDate{};
    // tm counts years from 1900 and months from 0.
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

DailyLevel dailyLevelOf(const CalendarDate& date) {
    const int32_t grade = isWeekend(date) ? DailyWeekendGrade : DailyWeekdayGrade;
    const uint64_t draw = mixed(static_cast<uint64_t>(daysSinceEpoch(date)));
    // Numbers run from 1 to DailyPoolSize: a draw with remainder 0 picks level 1.
    return DailyLevel{grade, 1 + static_cast<int32_t>(draw % DailyPoolSize)};
}

}  // namespace vantrel
