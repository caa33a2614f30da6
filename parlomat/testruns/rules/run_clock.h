#pragma once
// The length of a run in minutes, from minute stamps of the local clock taken at its start and
// at its end.

#include <cstdint>
#include <ctime>

namespace testruns {

// A reading of the local clock, to the minute. Month is 1 to 12.
struct ClockMinute {
    int Year = 0;
    int Month = 1;
    int DayOfMonth = 1;
    int Hour = 0;
    int Minute = 0;
};

ClockMinute ClockMinuteOf(const std::tm& local);
ClockMinute LocalClockMinute();

// Day of the month × 1440 + hour × 60 + minute, 1440 to 46079: the month and year play no part.
std::uint16_t MinuteStamp(const ClockMinute& clock);

// The clock minutes begun between the stamp `startMinute` and `now`. A run that passes into the
// next month is measured across the end of the month it began in; a clock set back measures 0.
std::uint16_t MinutesSince(std::uint16_t startMinute, const ClockMinute& now);

}  // namespace testruns
