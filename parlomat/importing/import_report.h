#pragma once
// What an import tells the user: short enough to follow with a screen reader. One line a file,
// the counts, and the first left-out entries with their lines in the input's order.

#include <string>
#include <vector>

#include "parlomat/importing/import_plan.h"

namespace importing {

// 2119 -> "2,119".
std::string WithThousands(long long number);

// "2,119 entries read, 2,056 imported into 21 files, 63 left out: 40 answers too long to type,
// 23 without an English side".
std::string CountsLine(const ImportPlan& plan, std::size_t files);

// "line 12: answer too long to type".
std::string LeftOutLine(const LeftOutEntry& entry);

// The first ten left out in line order, then "and 53 more left out (--verbose lists them all)".
std::vector<std::string> LeftOutLines(const LeftOutTally& leftOut);

// "40 answers too long to type, 23 without an English side"; empty when nothing was left out.
std::string LeftOutCounts(const LeftOutTally& leftOut);

}  // namespace importing
