/*
 * Sorts answers into thirty day slots by their distance from today, and finds the fullest slot for
 * the chart's scale.
 */
#include "parlomat/progress/daily_counts.h"

#include "parlomat/progress/clock.h"

#include <algorithm>

namespace progress {

DailyCounts DailyCountsOf(std::span<const AnswerEntry> answers, std::int64_t today) {
    DailyCounts days{};
    LocalDays local;
    for (const AnswerEntry& entry : answers) {
        std::int64_t back = today - local.of(entry.Time);
        // With today 100, day 100 lands in slot 29 and day 71 in slot 0; day 70 and days after
        // today are left out.
        if (back < 0 || back >= ChartDays) continue;
        DayCount& day = days[static_cast<std::size_t>(ChartDays - 1 - back)];
        ++day.Answers;
        day.Right += entry.Right;
    }
    return days;
}

int MostAnswers(const DailyCounts& days) {
    int most = 1;
    for (const DayCount& day : days) most = std::max(most, day.Answers);
    return most;
}

}  // namespace progress
