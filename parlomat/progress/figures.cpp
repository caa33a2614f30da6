/*
 * Works out a file's figures by matching its records with the answers kept for it. Answers are
 * grouped by question and first answer, each record's group is turned into a schedule, and the
 * schedules are counted against today. The recent answers are counted apart, straight from the
 * whole list, so they include answers whose record is no longer in the file.
 */
#include "parlomat/progress/figures.h"

#include "parlomat/progress/clock.h"

#include <map>
#include <utility>

namespace progress {
namespace {

using Key = std::pair<std::string, std::string>;

// Each group keeps the order of `answers`, and ScheduleOf receives it in that order, so the
// caller's order matters.
std::map<Key, std::vector<DayAnswer>> historiesOf(std::span<const AnswerEntry> answers) {
    std::map<Key, std::vector<DayAnswer>> histories;
    LocalDays days;
    for (const AnswerEntry& entry : answers)
        histories[{entry.Question, entry.Answer}].push_back({days.of(entry.Time), entry.Right});
    return histories;
}

void countRecord(FileFigures& figures, const std::optional<Schedule>& schedule, std::int64_t today) {
    ++figures.Records;
    if (!schedule) {
        ++figures.NeverAsked;
        return;
    }
    // Learnt and due are counted independently: one record can be both, and one never asked is
    // neither.
    if (schedule->Memory.Stability >= LearntStability) ++figures.Learnt;
    if (schedule->DueDay <= today) ++figures.DueToday;
}

void countRecent(FileFigures& figures, std::span<const AnswerEntry> answers, std::int64_t today) {
    int right = 0;
    LocalDays days;
    for (const AnswerEntry& entry : answers) {
        std::int64_t day = days.of(entry.Time);
        // Today is one of the seven days: for today 100, days 94 to 100 count, while 93 and 101 do
        // not.
        if (day > today || day <= today - 7) continue;
        ++figures.RecentAnswers;
        right += entry.Right;
    }
    // Adding half the divisor rounds to the nearest percent: 2 right of 3 give (200 + 1) / 3 = 67.
    // Without answers the percentage stays 0 and nothing is divided by zero.
    if (figures.RecentAnswers > 0) figures.RecentRightPercent = (right * 100 + figures.RecentAnswers / 2) / figures.RecentAnswers;
}

}  // namespace

std::vector<std::optional<Schedule>> SchedulesOf(std::span<const RecordKey> records,
                                                 std::span<const AnswerEntry> answers) {
    auto histories = historiesOf(answers);
    std::vector<std::optional<Schedule>> schedules;
    schedules.reserve(records.size());
    for (const RecordKey& record : records) {
        // Records with the same question and first answer find the same group and so share one
        // schedule.
        auto found = histories.find({record.Question, record.Answer});
        schedules.push_back(found == histories.end() ? std::nullopt : std::optional(ScheduleOf(found->second)));
    }
    return schedules;
}

FileFigures FiguresOf(std::span<const RecordKey> records, std::span<const AnswerEntry> answers, std::int64_t today) {
    FileFigures figures;
    for (const auto& schedule : SchedulesOf(records, answers)) countRecord(figures, schedule, today);
    countRecent(figures, answers, today);
    return figures;
}

std::string FiguresSpoken(const std::string& file, const FileFigures& f) {
    using std::to_string;
    return file + ": " + to_string(f.Records) + " records, " + to_string(f.Learnt) + " learnt, " + to_string(f.DueToday) +
           " due today, " + to_string(f.NeverAsked) + " never asked. In the last seven days " +
           to_string(f.RecentAnswers) + " answers, " + to_string(f.RecentRightPercent) + " percent right the first time. ";
}

}  // namespace progress
