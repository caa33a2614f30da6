/*
 * Reads and writes two line-based test formats that share a head of two lines, the description and
 * the record count. Each full parse fills a copy of the caller's TestFile and moves it back only
 * after the head is accepted, so a refusal leaves the caller's data as it was. Records and answer
 * columns are counted from 1.
 */
#include "parlomat/testfiles/text_formats.h"

#include "parlomat/testfiles/text_lines.h"

namespace testfiles {
namespace {

std::size_t slot(int record) { return static_cast<std::size_t>(record); }

// The description is stored before the count is checked, so it changes even on a refusal; the
// callers therefore pass a copy or a local header.
ParseOutcome readHead(LineReader& reader, std::string& description, std::int32_t& count) {
    description = ReadLine(reader);
    std::string problem;
    auto number = ReadNumberLine(reader, 0, MaxRecords, problem);
    if (!number) return Refused(problem);
    count = *number;
    return {};
}

// One record's four lines; false once the bytes have run out.
bool readEndRecord(LineReader& reader, TestFile& file, int record) {
    // Each line is stored before the end is tested, so a record cut short keeps the lines it had.
    file.Questions[slot(record)] = ReadLine(reader);
    if (AtEnd(reader)) return false;
    for (int column = 1; column <= AnswerColumns; ++column) {
        file.Answers[slot(column)][slot(record)] = ReadLine(reader);
        if (AtEnd(reader)) return false;
    }
    return true;
}

std::string headBytes(const TestFile& file, int recordCount) {
    std::string out;
    AppendLine(out, file.Description);
    AppendLine(out, std::to_string(recordCount));
    return out;
}

}  // namespace

ParseOutcome ParseEndFile(std::string_view bytes, TestFile& file) {
    LineReader reader{bytes};
    // What the format does not hold keeps its old value through this copy, which is why ResetTest
    // runs before a load.
    TestFile loaded = file;
    std::int32_t count = 0;
    ParseOutcome outcome = readHead(reader, loaded.Description, count);
    if (!outcome.accepted) return outcome;
    // The count stays as the head gave it, even when the loop below stops early because the bytes
    // ran out.
    loaded.RecordCount = static_cast<std::uint8_t>(count);
    for (int record = 1; record <= count; ++record)
        if (!readEndRecord(reader, loaded, record)) break;
    file = std::move(loaded);
    return {};
}

std::string EndFileBytes(const TestFile& file) {
    std::string out = headBytes(file, RecordsInUse(file));
    for (int record = 1; record <= RecordsInUse(file); ++record) {
        AppendLine(out, file.Questions[slot(record)]);
        for (int column = 1; column <= AnswerColumns; ++column) AppendLine(out, file.Answers[slot(column)][slot(record)]);
    }
    return out;
}

ParseOutcome ParseLewFile(std::string_view bytes, TestFile& file) {
    LineReader reader{bytes};
    TestFile loaded = file;
    std::int32_t count = 0;
    ParseOutcome outcome = readHead(reader, loaded.Description, count);
    if (!outcome.accepted) return outcome;
    loaded.RecordCount = static_cast<std::uint8_t>(count);
    // There is no end test here: the loop runs for the full count, and each record has one line,
    // kept in answer column 1.
    for (int record = 1; record <= count; ++record) loaded.Answers[1][slot(record)] = ReadLine(reader);
    file = std::move(loaded);
    return {};
}

std::string LewFileBytes(const TestFile& file) {
    std::string out = headBytes(file, RecordsInUse(file));
    for (int record = 1; record <= RecordsInUse(file); ++record) AppendLine(out, file.Answers[1][slot(record)]);
    return out;
}

ParseOutcome ParseTextHeader(std::string_view bytes, TestHeader& header) {
    LineReader reader{bytes};
    TestHeader read;
    ParseOutcome outcome = readHead(reader, read.HeaderDescription, read.HeaderRecordCount);
    if (outcome.accepted) header = std::move(read);
    return outcome;
}

}  // namespace testfiles
