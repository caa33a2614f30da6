#pragma once
// The command "parlomat-import [--language NAME] [--direction native-first|english-first]
// [--columns ROLE,...] [--delimiter CHAR] [--output FOLDER] [--force] [--verbose] INPUT": reads a
// KVTML or delimited-text word list and writes test files. Exit codes: 0 every usable entry
// written; 3 files written, some entries left out; 1 an output file exists (nothing written);
// 2 bad arguments, unreadable or unusable input, an unknown language or a failed write
// (nothing written).

#include <iosfwd>
#include <string>
#include <vector>

namespace importing {

constexpr int ExitWritten = 0;
constexpr int ExitTargetExists = 1;
constexpr int ExitRefused = 2;
constexpr int ExitSomeLeftOut = 3;

// `arguments` without the program's name. Prints the report (a line a file written, the counts,
// the first entries left out) to `out`, a refusal to `err`.
int RunImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace importing
