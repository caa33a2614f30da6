/*
 * Measures a run from a 16-bit start stamp and a later full reading of the clock. The stamp holds
 * no month, so MinutesSince takes the month from the later reading to make up for the fall in the
 * day number at a month's end.
 */
#include "parlomat/testruns/rules/run_clock.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace testruns {
namespace {

constexpr int MinutesPerDay = 1440;

int daysInMonthBefore(const ClockMinute& clock) {
    using namespace std::chrono;
    // The subtraction carries into the year: January gives December of the year before, and March
    // 2024 gives February with 29 days.
    year_month before = year_month{year{clock.Year}, month{static_cast<unsigned>(clock.Month)}} - months{1};
    year_month_day_last lastDay{before.year(), month_day_last{before.month()}};
    return static_cast<int>(static_cast<unsigned>(lastDay.day()));
}

}  // namespace

ClockMinute ClockMinuteOf(const std::tm& local) {
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

ClockMinute LocalClockMinute() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ClockMinuteOf(local);
}

std::uint16_t MinuteStamp(const ClockMinute& clock) {
    return static_cast<std::uint16_t>(clock.DayOfMonth * MinutesPerDay + clock.Hour * 60 + clock.Minute);
}

std::uint16_t MinutesSince(std::uint16_t startMinute, const ClockMinute& now) {
    // From the 31st at 23:50 (46070) to the 1st at 00:10 (1450) this is -44620; adding 31 × 1440
    // makes 20.
    int elapsed = MinuteStamp(now) - startMinute;
    // The stamp knows only the day of the month, so an earlier day means a new month began.
    if (elapsed < 0 && now.DayOfMonth < startMinute / MinutesPerDay)
        elapsed += daysInMonthBefore(now) * MinutesPerDay;
    // A clock set back within the same day is still negative here and becomes 0.
    return static_cast<std::uint16_t>(std::clamp(elapsed, 0, int{std::numeric_limits<std::uint16_t>::max()}));
}

}  // namespace testruns
