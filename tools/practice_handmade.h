#pragma once
// Our own hand-written practice files: irregular verbs, make and do, opposites.

#include <vector>

#include "tools/practice_groups.h"

namespace practice {

// "irregular_verbs1.end" (past tense), "irregular_verbs2.end" (past participle), "make_do.end",
// "opposites_en1.end".
std::vector<GeneratedFile> HandmadeFiles();

}  // namespace practice
