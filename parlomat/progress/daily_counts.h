#pragma once
// A file's answers day by day over the last thirty days, for the drawn progress page.

#include "parlomat/progress/history.h"

#include <array>
#include <cstdint>
#include <span>

namespace progress {

inline constexpr int ChartDays = 30;

struct DayCount {
    int Answers = 0;
    int Right = 0;  // right the first time
};

// Oldest first: entry ChartDays - 1 is today.
using DailyCounts = std::array<DayCount, ChartDays>;

DailyCounts DailyCountsOf(std::span<const AnswerEntry> answers, std::int64_t today);
// The most answers of one day; at least 1, so that a chart of nothing still has a scale.
int MostAnswers(const DailyCounts& days);

}  // namespace progress
