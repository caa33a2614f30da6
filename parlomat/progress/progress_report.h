#pragma once
// The figures of every test file of a folder in each kind that asks it, for a teacher: as lines
// of text under each kind's name, or as CSV.

#include "parlomat/progress/figures.h"
#include "parlomat/progress/keeping.h"

#include <filesystem>
#include <string>
#include <vector>

namespace progress {

struct FileReport {
    std::string Kind;  // the kind's name in the main menu
    std::string Name;  // the file's name in the folder, with its extension
    FileFigures Figures;
};

// The kinds in the menu's order, each kind's files in the browser's; a file that cannot be read
// is left out. The history is read through `keeping` (HistoryTrouble tells when it could not be).
std::vector<FileReport> ReportOfFolder(const std::filesystem::path& folder, Keeping& keeping, std::int64_t today);

// Each kind's name, then a line for each of its files as F3 speaks it.
std::string ReportText(const std::vector<FileReport>& reports);
// A line of column names, then a line a file; CRLF line ends, fields quoted where they must be.
std::string ReportCsv(const std::vector<FileReport>& reports);

}  // namespace progress
