/*
 * Reads and writes the two line-based test formats, which share a head of description and record
 * count. An End record is a question and three answers, a Lew record a single line kept in answer
 * column 1. Parsing checks the head first and then fills the caller's TestFile directly, without
 * clearing it. Only a bad head refuses a file.
 */
#include "parlomat/testfiles/rules/text_formats.h"

#include "parlomat/testfiles/rules/text_lines.h"

namespace testfiles {
namespace {

// Lines 1 and 2; refused, with nothing kept, when line 2 is not a count from 0 to 99.
ParseOutcome readHead(LineReader& reader, TestHeader& head) {
    std::string description = ReadLine(reader);
    std::string problem;
    auto count = ReadNumberLine(reader, 0, MaxRecords, problem);
    if (!count) return Refused(problem);
    // Assigned only after both lines have been read, so ParseTextHeader leaves the caller's header
    // alone on refusal.
    head = {std::move(description), *count};
    return {};
}

void applyHead(TestFile& file, TestHeader& head) {
    file.Description = std::move(head.HeaderDescription);
    // The cast loses nothing, because readHead accepts only 0 to 99.
    file.RecordCount = static_cast<std::uint8_t>(head.HeaderRecordCount);
}

// One record's four lines; false once the bytes have run out.
bool readEndRecord(LineReader& reader, TestFile& file, int record) {
    // The line is stored before the end is tested, so a last line that closes the bytes is kept.
    file.Questions[Slot(record)] = ReadLine(reader);
    if (AtEnd(reader)) return false;
    for (int column = 1; column <= AnswerColumns; ++column) {
        file.Answers[Slot(column)][Slot(record)] = ReadLine(reader);
        if (AtEnd(reader)) return false;
    }
    return true;
}

std::string headBytes(const TestFile& file) {
    std::string out;
    AppendLine(out, file.Description);
    // Writes the capped count, which readHead accepts again and which matches the number of
    // records written after it.
    AppendLine(out, std::to_string(RecordsInUse(file)));
    return out;
}

}  // namespace

ParseOutcome ParseEndFile(std::string_view bytes, TestFile& file) {
    LineReader reader{bytes};
    TestHeader head;
    ParseOutcome outcome = readHead(reader, head);
    if (!outcome.accepted) return outcome;
    applyHead(file, head);
    // Running out of bytes is not a refusal. If the count is 3 and the bytes end in record 2,
    // RecordCount stays 3 and the texts not reached keep what `file` held before.
    for (int record = 1; record <= file.RecordCount; ++record)
        if (!readEndRecord(reader, file, record)) break;
    return {};
}

std::string EndFileBytes(const TestFile& file) {
    std::string out = headBytes(file);
    // Same order as readEndRecord, four lines a record: three records make 14 lines with the head.
    for (int record = 1; record <= RecordsInUse(file); ++record) {
        AppendLine(out, file.Questions[Slot(record)]);
        for (int column = 1; column <= AnswerColumns; ++column) AppendLine(out, file.Answers[Slot(column)][Slot(record)]);
    }
    return out;
}

ParseOutcome ParseLewFile(std::string_view bytes, TestFile& file) {
    LineReader reader{bytes};
    TestHeader head;
    ParseOutcome outcome = readHead(reader, head);
    if (!outcome.accepted) return outcome;
    applyHead(file, head);
    // Columns 2 and 3 and the questions are left as they were.
    for (int record = 1; record <= file.RecordCount; ++record) file.Answers[1][Slot(record)] = ReadLine(reader);
    return {};
}

std::string LewFileBytes(const TestFile& file) {
    std::string out = headBytes(file);
    for (int record = 1; record <= RecordsInUse(file); ++record) AppendLine(out, file.Answers[1][Slot(record)]);
    return out;
}

ParseOutcome ParseTextHeader(std::string_view bytes, TestHeader& header) {
    LineReader reader{bytes};
    return readHead(reader, header);
}

}  // namespace testfiles
