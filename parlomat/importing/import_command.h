#pragma once
// The command "parlomat-import [--language NAME] [--output FOLDER] [--force] INPUT": reads a KVTML
// or delimited-text word list and writes test files. Exit codes: 0 written; 1 an output file
// exists (nothing written); 2 bad arguments, unreadable or unusable input, an unknown language
// or a failed write.

#include <iosfwd>
#include <string>
#include <vector>

namespace importing {

constexpr int ExitWritten = 0;
constexpr int ExitTargetExists = 1;
constexpr int ExitRefused = 2;

// `arguments` without the program's name. Prints one line per file written to `out`, warnings
// and problems to `err`.
int RunImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace importing
