#pragma once
// The command "parlomat-progress [--csv FILE]", run in the program folder: the learner's figures
// for every test file there, as text, or with --csv as a CSV file. Exit codes: 0 the figures were
// written; 1 the history could not be read (nothing written); 2 bad arguments or a CSV file that
// could not be written.

#include <iosfwd>
#include <string>
#include <vector>

namespace progress {

constexpr int ExitReported = 0;
constexpr int ExitHistoryUnreadable = 1;
constexpr int ExitRefused = 2;

// `arguments` without the program's name; the figures or the CSV file's name to `out`, a refusal
// to `err`.
int RunProgress(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace progress
