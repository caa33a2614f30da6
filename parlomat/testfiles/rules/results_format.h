#pragma once
// The results file beside a test file: the outcome of its last run as decimal lines, CR LF ended:
// mistaken records, minutes, year, month, day, then the mistakes of each record 1..RecordCount of
// the loaded test. The record count itself is not stored.

#include <cstdint>
#include <string>
#include <string_view>

#include "parlomat/testfiles/rules/parse_outcome.h"
#include "parlomat/testfiles/rules/records.h"

namespace testfiles {

// Results extensions: English-English runs, the two native-language kinds, listening runs.
inline constexpr std::string_view EndResultsExtension = "edr";
inline constexpr std::string_view NtdResultsExtension = "ntr";
inline constexpr std::string_view ListeningResultsExtension = "ler";

// The test file's path with its last three characters replaced: "Words.END" with "edr" gives
// "Words.edr".
std::string ResultsPathFor(std::string_view testFilePath, std::string_view resultsExtension);

struct CalendarDate {
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Today in local time.
CalendarDate Today();

// Reads the five values and Mistakes[1..RecordCount] into `file`, whatever follows them. A value
// that is missing or out of its range refuses the file, and `file` is left unchanged.
ParseOutcome ParseResults(std::string_view bytes, TestFile& file);

// Counts the mistaken records into MistakenRecords and dates the results, ready for writing.
void StampResults(TestFile& file, CalendarDate date);

std::string ResultsFileBytes(const TestFile& file);

}  // namespace testfiles
