#pragma once
// What the history says of one file: how many of its records are learnt, due or never asked,
// and how the last seven days went.

#include "parlomat/progress/history.h"
#include "parlomat/progress/scheduler.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace progress {

// A record of a file as the history knows it.
struct RecordKey {
    std::string Question;
    std::string Answer;
};

struct FileFigures {
    int Records = 0;
    int Learnt = 0;      // a stability of 21 days or more
    int DueToday = 0;    // due on or before today
    int NeverAsked = 0;
    int RecentAnswers = 0;  // in the seven days up to today
    int RecentRightPercent = 0;
};

inline constexpr double LearntStability = 21;

// Each record's schedule from its own answers among `answers`; none for a record never asked.
std::vector<std::optional<Schedule>> SchedulesOf(std::span<const RecordKey> records,
                                                 std::span<const AnswerEntry> answers);

// `answers` are the history's entries of the file's name and kind, in the order given.
FileFigures FiguresOf(std::span<const RecordKey> records, std::span<const AnswerEntry> answers, std::int64_t today);

// "FILE: N records, L learnt, D due today, W never asked. In the last seven days A answers, P
// percent right the first time. "
std::string FiguresSpoken(const std::string& file, const FileFigures& figures);

}  // namespace progress
