/*
 * Checks how the length of a test run is measured in whole clock minutes. A local time becomes a
 * ClockMinute, the start is reduced to a single number by MinuteStamp, and MinutesSince compares
 * that number with the full clock reading at the end. The stamp holds no month or year, so the
 * cases concentrate on runs that cross a month's end.
 */
#include "parlomat/testruns/rules/run_clock.h"

#include <gtest/gtest.h>

#include <tuple>

namespace testruns {
namespace {

TEST(RunClock, StampCountsMinutesFromTheDayOfTheMonth) {
    // The stamp is day * 1440 + hour * 60 + minute: day 5 at 23:58 gives 7200 + 1438 = 8638. Day 1
    // already counts as 1440, and month and year have no part in it.
    const std::pair<ClockMinute, int> cases[] = {
        {{2024, 3, 1, 0, 0}, 1440},   {{2024, 3, 31, 23, 59}, 46079}, {{2024, 3, 5, 23, 58}, 8638},
        {{2023, 11, 6, 0, 3}, 8643},  {{1999, 1, 12, 10, 30}, 17910},
    };
    for (const auto& [clock, stamp] : cases) EXPECT_EQ(MinuteStamp(clock), stamp) << "day " << clock.DayOfMonth;
}

// std::tm counts years from 1900 and months from 0, so both are shifted here and the cases can use
// calendar numbers.
std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    return local;
}

TEST(RunClock, ReadingTakesTheCalendarMonthAndDropsTheSeconds) {
    ClockMinute clock = ClockMinuteOf(localTime(2024, 1, 31, 23, 58, 59));
    EXPECT_EQ(clock.Year, 2024);
    EXPECT_EQ(clock.Month, 1);
    EXPECT_EQ(clock.DayOfMonth, 31);
    EXPECT_EQ(clock.Hour, 23);
    EXPECT_EQ(clock.Minute, 58);
}

// Only the clock minutes that began during the run count.
TEST(RunClock, MinutesBegunDuringTheRunCount) {
    // Two seconds that cross a minute boundary count as 1, while 59 seconds within one minute
    // count as 0.
    const std::tuple<std::tm, std::tm, int> cases[] = {
        {localTime(2024, 5, 8, 10, 0, 59), localTime(2024, 5, 8, 10, 1, 1), 1},
        {localTime(2024, 5, 8, 10, 0, 0), localTime(2024, 5, 8, 10, 0, 59), 0},
    };
    for (const auto& [start, end, minutes] : cases)
        EXPECT_EQ(MinutesSince(MinuteStamp(ClockMinuteOf(start)), ClockMinuteOf(end)), minutes) << minutes;
}

struct RunCase {
    ClockMinute start, end;
    int minutes;
};

TEST(RunClock, RunsAcrossMidnightAndMonthEndsAreMeasured) {
    // At a month's end the raw difference is negative and the length of the month that ended makes
    // it up: January 31 23:58 is 46078, February 1 00:03 is 1443, and 1443 - 46078 + 31 * 1440 =
    // 5. A negative difference within one day, as when the clock is set back, must give 0 instead.
    const RunCase cases[] = {
        {{2024, 5, 5, 23, 58}, {2024, 5, 6, 0, 3}, 5},        // midnight within a month
        {{2024, 5, 5, 10, 0}, {2024, 5, 7, 10, 0}, 2880},     // two days
        {{2024, 1, 31, 23, 58}, {2024, 2, 1, 0, 3}, 5},       // a month of 31 days
        {{2024, 4, 30, 23, 0}, {2024, 5, 1, 1, 0}, 120},      // a month of 30 days
        {{2023, 2, 28, 23, 50}, {2023, 3, 1, 0, 10}, 20},     // February of a common year
        {{2024, 2, 29, 23, 50}, {2024, 3, 1, 0, 10}, 20},     // February of a leap year
        {{2024, 2, 28, 23, 50}, {2024, 3, 1, 0, 10}, 1460},
        {{2023, 12, 31, 23, 59}, {2024, 1, 1, 0, 1}, 2},      // the end of a year
        {{2024, 5, 5, 12, 0}, {2024, 5, 5, 12, 0}, 0},
        {{2024, 10, 27, 2, 50}, {2024, 10, 27, 2, 10}, 0},    // clock set back an hour
    };
    for (const RunCase& c : cases)
        EXPECT_EQ(MinutesSince(MinuteStamp(c.start), c.end), c.minutes)
            << c.start.Month << "/" << c.start.DayOfMonth << " " << c.start.Hour << ":" << c.start.Minute << " to "
            << c.end.Month << "/" << c.end.DayOfMonth << " " << c.end.Hour << ":" << c.end.Minute;
}

}  // namespace
}  // namespace testruns
