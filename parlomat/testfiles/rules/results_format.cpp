/*
 * Turns the outcome of a run into lines of decimal numbers and back. For writing, StampResults
 * fills in the total and the date, then ResultsFileBytes lists the values. ParseResults reads them
 * in the same order and needs the matching test loaded first, since its record count tells how
 * many lines to expect.
 */
#include "parlomat/testfiles/rules/results_format.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "parlomat/testfiles/rules/text_lines.h"

namespace testfiles {
namespace {

// These limits are the largest values the fields hold, so the casts after ReadNumberLine lose
// nothing.
constexpr std::int32_t MaxWord = std::numeric_limits<std::uint16_t>::max();
constexpr std::int32_t MaxMistakes = std::numeric_limits<std::uint8_t>::max();

}  // namespace

std::string ResultsPathFor(std::string_view testFilePath, std::string_view resultsExtension) {
    // The min keeps the subtraction from wrapping below zero: a path of fewer than three
    // characters leaves an empty stem and gives just the extension.
    std::string_view stem = testFilePath.substr(0, testFilePath.size() - std::min<std::size_t>(testFilePath.size(), 3));
    return std::string(stem) + std::string(resultsExtension);
}

CalendarDate Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 mean January 2000.
    return {static_cast<std::uint16_t>(local.tm_year + 1900), static_cast<std::uint16_t>(local.tm_mon + 1),
            static_cast<std::uint16_t>(local.tm_mday)};
}

ParseOutcome ParseResults(std::string_view bytes, TestFile& file) {
    LineReader reader{bytes};
    // Values go into a copy, so a bad line halfway leaves the caller's file as it was.
    TestFile read = file;
    std::string problem;
    for (std::uint16_t* value : {&read.MistakenRecords, &read.DurationMinutes, &read.ResultYear, &read.ResultMonth,
                                 &read.ResultDay}) {
        auto number = ReadNumberLine(reader, 0, MaxWord, problem);
        if (!number) return Refused(problem);
        *value = static_cast<std::uint16_t>(*number);
    }
    for (int record = 1; record <= RecordsInUse(file); ++record) {
        auto number = ReadNumberLine(reader, 0, MaxMistakes, problem);
        if (!number) return Refused(problem);
        read.Mistakes[Slot(record)] = static_cast<std::uint8_t>(*number);
    }
    file = std::move(read);
    return {};
}

void StampResults(TestFile& file, CalendarDate date) {
    // Must run once the Mistakes are final, as later changes do not reach the total.
    // DurationMinutes is not set here.
    file.MistakenRecords = static_cast<std::uint16_t>(CountMistakenRecords(file));
    file.ResultYear = date.Year;
    file.ResultMonth = date.Month;
    file.ResultDay = date.Day;
}

std::string ResultsFileBytes(const TestFile& file) {
    std::string out;
    // The order must match the list of fields in ParseResults, because the lines carry no names.
    for (int value : {int{file.MistakenRecords}, int{file.DurationMinutes}, int{file.ResultYear}, int{file.ResultMonth},
                      int{file.ResultDay}})
        AppendLine(out, std::to_string(value));
    for (int record = 1; record <= RecordsInUse(file); ++record)
        AppendLine(out, std::to_string(file.Mistakes[Slot(record)]));
    return out;
}

}  // namespace testfiles
