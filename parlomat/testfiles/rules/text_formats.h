#pragma once
// The ".end" text format (English questions with three English answers) and the ".lew" format
// (one English word per record for the listening test). Both begin with the description line and
// the record count line; a count that is not a number from 0 to 99 refuses the whole file.

#include <string>
#include <string_view>

#include "parlomat/testfiles/rules/parse_outcome.h"
#include "parlomat/testfiles/rules/records.h"
#include "parlomat/testfiles/rules/file_header.h"

namespace testfiles {

// Reads the description, the count and each record's question and three answers into `file`.
// A file that ends before its records are complete is accepted: the fields of records it does
// not reach keep what they held. When refused, `file` is left unchanged.
ParseOutcome ParseEndFile(std::string_view bytes, TestFile& file);
std::string EndFileBytes(const TestFile& file);

// Reads the description, the count and Answers[1] of each record; a missing line reads as empty.
// When refused, `file` is left unchanged.
ParseOutcome ParseLewFile(std::string_view bytes, TestFile& file);

// The ".lew" lines of records 1..RecordCount. Saving first sets RecordCount to the last filled
// record, so that trailing empty records are dropped.
std::string LewFileBytes(const TestFile& file);

// Lines 1 and 2 of a ".end" or ".lew" file.
ParseOutcome ParseTextHeader(std::string_view bytes, TestHeader& header);

}  // namespace testfiles
