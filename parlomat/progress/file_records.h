#pragma once
// A test file's records as the history knows them: each by its question and first answer. The
// kind that asks a ".ntd" file's native question knows its records by that question instead.

#include "parlomat/progress/figures.h"
#include "parlomat/testfiles/rules/records.h"

#include <vector>

namespace progress {

RecordKey RecordKeyOf(const testfiles::TestFile& file, int record, bool nativeQuestion);
// Records 1..RecordCount, in their order.
std::vector<RecordKey> RecordKeysOf(const testfiles::TestFile& file, bool nativeQuestion);

}  // namespace progress
