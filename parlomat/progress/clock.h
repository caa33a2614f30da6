#pragma once
// The time that answers are kept with and that records fall due by. PARLOMAT_NOW (seconds since
// 1970) sets it for tests, so that a test can move the clock on; otherwise it is the system's.

#include <cstdint>

namespace progress {

inline constexpr const char* NowVariable = "PARLOMAT_NOW";

std::int64_t NowSeconds();
// The day of the learner's calendar that a time falls on, counted from 1970-01-01.
std::int64_t LocalDay(std::int64_t seconds);

// The same for many times, most of them close to the one before, as a history's are: the day is
// worked out once for each quarter of an hour met (no time zone changes its offset within one).
struct LocalDays {
    std::int64_t quarter = -1;  // the quarter of an hour last met, counted from 1970
    std::int64_t day = 0;
    std::int64_t of(std::int64_t seconds);
};

}  // namespace progress
