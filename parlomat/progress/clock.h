#pragma once
// The time that answers are kept with and that records fall due by. PARLOMAT_NOW (seconds since
// 1970) sets it for tests, so that a test can move the clock on; otherwise it is the system's.

#include <cstdint>

namespace progress {

inline constexpr const char* NowVariable = "PARLOMAT_NOW";

std::int64_t NowSeconds();
// The day of the learner's calendar that a time falls on, counted from 1970-01-01.
std::int64_t LocalDay(std::int64_t seconds);

}  // namespace progress
