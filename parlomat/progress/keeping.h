#pragma once
// The program's hold on the learner's history: opened at the first answer of a run, so a
// program that is never used for a test never makes the file.

#include "parlomat/progress/history.h"

#include <filesystem>
#include <memory>
#include <string>

namespace progress {

struct Keeping {
    std::filesystem::path Folder = ".";  // the program folder
    std::unique_ptr<History> Store;
};

// Keeps one answer; returns what the learner must be told (once), or "".
std::string KeepAnswer(Keeping& keeping, const AnswerEntry& entry);

}  // namespace progress
