/*
 * Converts between a TestFile and the 16-bit units of an ".ntd" file. Reading goes through one
 * UnitReader whose position moves on through description, header, questions and answers, so each
 * step must take exactly the units its part occupies. Helpers return an empty optional when the
 * bytes run out, and their callers turn that into a refusal naming the part. The append functions
 * mirror the readers, and the block sizes and field order must stay the same on both sides.
 */
#include "parlomat/testfiles/rules/ntd_format.h"

#include <algorithm>
#include <optional>

namespace testfiles {
namespace {

// A description with text takes all 99 units, or 198 bytes, however short it is.
constexpr std::size_t DescriptionBlock = 99;
constexpr std::size_t ShortQuestionBlock = 10;
constexpr std::size_t LongQuestionBlock = 50;

// The position counts units, not bytes: unit 3 starts at byte 6.
struct UnitReader {
    std::string_view bytes;
    std::size_t unit = 0;  // index of the next unit
};

// Bytes 41 01 (hex) give 0x0141. An odd byte left at the end is not a unit and gives nullopt. The
// unsigned casts matter: a signed low byte of 0x80 or more would spread ones into the high half.
std::optional<std::uint16_t> readUnit(UnitReader& reader) {
    std::size_t at = reader.unit * 2;
    if (at + 2 > reader.bytes.size()) return std::nullopt;
    ++reader.unit;
    auto low = static_cast<unsigned char>(reader.bytes[at]);
    auto high = static_cast<unsigned char>(reader.bytes[at + 1]);
    return static_cast<std::uint16_t>(low | high << 8);
}

std::optional<std::u16string> readUnits(UnitReader& reader, std::size_t count) {
    // The whole run is checked first, so the readUnit calls below cannot come back empty. On
    // failure the reader has not moved, and the reported unit is where the run began.
    if ((reader.unit + count) * 2 > reader.bytes.size()) return std::nullopt;
    std::u16string units;
    for (std::size_t i = 0; i < count; ++i) units += static_cast<char16_t>(*readUnit(reader));
    return units;
}

std::string lowBytes(std::u16string_view units) {
    std::string text;
    for (char16_t unit : units) text += static_cast<char>(unit & 0xFF);
    return text;
}

// Units are numbered from 1 in messages, so running out at index 0 is reported as unit 1.
ParseOutcome endedInside(const UnitReader& reader, const std::string& what) {
    return Refused("the file ends inside " + what + " (unit " + std::to_string(reader.unit + 1) + ")");
}

ParseOutcome readDescription(UnitReader& reader, std::string& description) {
    auto length = readUnit(reader);
    if (!length) return endedInside(reader, "the description");
    if (*length > MaxNtdDescription) return Refused("the description length " + std::to_string(*length) + " is above 99");
    // A zero length has no block after it; the next unit is already the character-set code.
    // Reading 99 units here would swallow the header.
    if (*length == 0) {
        description.clear();
        return {};
    }
    auto block = readUnits(reader, DescriptionBlock);
    if (!block) return endedInside(reader, "the description");
    // The reader has passed all 99 units, but only the stated length is kept: a length of 5 keeps
    // 5 and drops 94 units of filling.
    description = lowBytes(std::u16string_view(*block).substr(0, *length));
    return {};
}

struct NtdHead {
    std::string description;
    std::uint8_t charset = 0, count = 0, language = 0, layout = 0;
};

ParseOutcome readHead(UnitReader& reader, NtdHead& head) {
    ParseOutcome outcome = readDescription(reader, head.description);
    if (!outcome.accepted) return outcome;
    auto units = readUnits(reader, 4);
    if (!units) return endedInside(reader, "the header");
    head.charset = static_cast<std::uint8_t>((*units)[0] & 0xFF);
    head.count = static_cast<std::uint8_t>((*units)[1] & 0xFF);
    head.language = static_cast<std::uint8_t>((*units)[2] & 0xFF);
    head.layout = static_cast<std::uint8_t>((*units)[3] & 0xFF);
    // The bound is checked after the cut to the low byte. It keeps record numbers within the
    // arrays, whose last index is 99.
    if (head.count > MaxRecords) return Refused("the record count " + std::to_string(head.count) + " is above 99");
    return {};
}

ParseOutcome readQuestion(UnitReader& reader, std::u16string& question, int record) {
    std::string what = "the question of record " + std::to_string(record);
    auto length = readUnit(reader);
    if (!length) return endedInside(reader, what);
    if (*length > MaxNativeQuestion) return Refused("the length of " + what + " is above 50");
    // The length picks the block: 9 is followed by 10 units, while 10 is already followed by 50.
    // appendQuestion has to use the same limit.
    auto block = readUnits(reader, *length < ShortQuestionBlock ? ShortQuestionBlock : LongQuestionBlock);
    if (!block) return endedInside(reader, what);
    question = block->substr(0, *length);
    return {};
}

// A longer answer than the record can hold is read whole and kept to its first 255 bytes.
ParseOutcome readAnswer(UnitReader& reader, std::string& answer, int record) {
    std::string what = "an answer of record " + std::to_string(record);
    auto length = readUnit(reader);
    if (!length) return endedInside(reader, what);
    // Starts as an empty string rather than nullopt, so that a zero length is not taken for a file
    // that ended early.
    std::optional<std::u16string> units = std::u16string();
    // The extra unit is the closing one, read past but not checked. A length of 3 takes 4 units; a
    // length of 300 takes 301 and keeps 255 bytes, leaving the reader at the next answer.
    if (*length > 0) units = readUnits(reader, std::size_t{*length} + 1);
    if (!units) return endedInside(reader, what);
    answer = lowBytes(std::u16string_view(*units).substr(0, std::min<std::size_t>(*length, MaxAnswerBytes)));
    return {};
}

// Stops at the first refusal, so the outcome returned names the part that failed.
ParseOutcome readRecord(UnitReader& reader, TestFile& file, int record) {
    ParseOutcome outcome = readQuestion(reader, file.NativeQuestions[Slot(record)], record);
    for (int column = 1; column <= AnswerColumns && outcome.accepted; ++column)
        outcome = readAnswer(reader, file.Answers[Slot(column)][Slot(record)], record);
    return outcome;
}

void clearForLoading(TestFile& file) {
    for (TestFilePart part : {TestFilePart::Description, TestFilePart::RecordCount,
                              TestFilePart::QuestionsAndAnswers, TestFilePart::Mistakes})
        ClearTestFile(file, part);
}

void appendUnit(std::string& out, std::uint16_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

// Units past the text are 0, which serves both as filling and as an answer's closing unit. The
// unsigned cast keeps the high byte 0: byte 0xE4 becomes 0x00E4, not 0xFFE4.
void appendByteBlock(std::string& out, std::string_view text, std::size_t block) {
    for (std::size_t i = 0; i < block; ++i)
        appendUnit(out, i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
}

void appendQuestion(std::string& out, std::u16string_view question) {
    // The cut comes before the length is written, so length and block agree. A 12-unit question
    // gives the length 12, its 12 units and 38 zeros.
    question = question.substr(0, MaxNativeQuestion);
    appendUnit(out, static_cast<std::uint16_t>(question.size()));
    std::size_t block = question.size() < ShortQuestionBlock ? ShortQuestionBlock : LongQuestionBlock;
    for (std::size_t i = 0; i < block; ++i) appendUnit(out, i < question.size() ? question[i] : 0);
}

void appendAnswer(std::string& out, std::string_view answer) {
    answer = answer.substr(0, MaxAnswerBytes);
    appendUnit(out, static_cast<std::uint16_t>(answer.size()));
    // "cat" is written as 3, its three characters and a 0; an empty answer is the single unit 0.
    if (!answer.empty()) appendByteBlock(out, answer, answer.size() + 1);
}

}  // namespace

ParseOutcome ParseNtdFile(std::string_view bytes, TestFile& file) {
    UnitReader reader{bytes};
    NtdHead head;
    ParseOutcome outcome = readHead(reader, head);
    // Records are read into a copy that replaces `file` only after the last one is accepted.
    // Fields that are neither cleared nor read, such as Answered, carry over from `file`. If the
    // head was refused, the loop below does not run.
    TestFile loaded = file;
    clearForLoading(loaded);
    for (int record = 1; record <= head.count && outcome.accepted; ++record)
        outcome = readRecord(reader, loaded, record);
    if (!outcome.accepted) return outcome;
    loaded.Description = head.description;
    loaded.FileCharset = head.charset;
    loaded.RecordCount = head.count;
    loaded.FileLanguage = head.language;
    loaded.FileLayout = head.layout;
    file = std::move(loaded);
    return {};
}

std::string NtdFileBytes(const TestFile& file, const NtdSettings& settings) {
    std::string out;
    std::string_view description = std::string_view(file.Description).substr(0, MaxNtdDescription);
    appendUnit(out, static_cast<std::uint16_t>(description.size()));
    if (!description.empty()) appendByteBlock(out, description, DescriptionBlock);
    // The order is the one readHead expects. The three codes come from the settings, not from the
    // codes `file` was loaded with.
    for (int value : {int{settings.CharsetCode}, RecordsInUse(file), int{settings.NativeLanguage},
                      int{settings.KeyboardLayout}})
        appendUnit(out, static_cast<std::uint16_t>(value));
    for (int record = 1; record <= RecordsInUse(file); ++record) {
        appendQuestion(out, file.NativeQuestions[Slot(record)]);
        for (int column = 1; column <= AnswerColumns; ++column) appendAnswer(out, file.Answers[Slot(column)][Slot(record)]);
    }
    return out;
}

// Stops after the header, so a file that ends inside its records still gives its description and
// count. `header` is set only on success.
ParseOutcome ParseNtdHeader(std::string_view bytes, TestHeader& header) {
    UnitReader reader{bytes};
    NtdHead head;
    ParseOutcome outcome = readHead(reader, head);
    if (outcome.accepted) header = {head.description, head.count};
    return outcome;
}

}  // namespace testfiles
