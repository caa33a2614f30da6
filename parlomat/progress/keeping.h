#pragma once
// The program's hold on the learner's history: opened at the first answer of a run or the first
// look at the figures, so a program that is never used for a test never makes the file.

#include "parlomat/progress/daily_counts.h"
#include "parlomat/progress/figures.h"
#include "parlomat/progress/history.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace progress {

// What the drawn progress page shows of one file.
struct ProgressPage {
    std::string Name;  // the file's name as listed
    FileFigures Figures;
    DailyCounts Days{};
    std::int64_t Today = 0;
};

struct Keeping {
    std::filesystem::path Folder = ".";  // the program folder
    std::unique_ptr<History> Store;
    ProgressPage Page;
};

// Keeps one answer; returns what the learner must be told (once), or "".
std::string KeepAnswer(Keeping& keeping, const AnswerEntry& entry);

// The answers kept for one kind, of every file or of one, in the order given; none while no
// answer has ever been kept.
std::vector<AnswerEntry> AnswersOfKind(Keeping& keeping, int kind);
std::vector<AnswerEntry> AnswersOfFile(Keeping& keeping, const std::string& file, int kind);

// HistoryUnreadable when the history could not be read or written, so that whoever asked for
// figures hears why there are none; "" while it works. Once heard, a test does not tell it again.
std::string_view HistoryTrouble(Keeping& keeping);

}  // namespace progress
