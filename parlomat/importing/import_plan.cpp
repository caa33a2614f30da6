#include "parlomat/importing/import_plan.h"

#include <algorithm>
#include <optional>

#include "parlomat/testfiles/text_formats.h"
#include "platform/codepage.h"

namespace importing {
namespace {

using testfiles::Slot;
constexpr std::size_t MaxText = 255;

// One entry as a record: the texts as the format keeps them.
struct Record {
    std::string question;           // 8-bit (".end") or the word (".lew")
    std::u16string nativeQuestion;  // ".ntd"
    std::vector<std::string> answers;
};

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The 8-bit text, or the reason it does not fit.
std::optional<std::string> eightBitProblem(const std::string& utf8, const std::string& codePage,
                                           const std::string& what, std::string& bytes) {
    if (!ToCodePage(utf8, codePage, bytes)) return what + " has characters outside the code page " + codePage;
    if (bytes.size() > MaxText) return what + " is longer than 255 characters";
    return std::nullopt;
}

std::optional<std::string> questionProblem(const ImportRequest& request, const SourceEntry& entry, Record& record) {
    if (entry.question.empty()) return std::string(request.kind == OutputKind::Lew ? "no word" : "no question");
    if (request.kind != OutputKind::Ntd)
        return eightBitProblem(entry.question, request.codePage,
                               request.kind == OutputKind::Lew ? "the word" : "the question", record.question);
    record.nativeQuestion = codepage::utf8ToUtf16(entry.question);
    if (codepage::utf16ToUtf8(record.nativeQuestion) != entry.question)
        return std::string("the question is not UTF-8 text");
    if (record.nativeQuestion.size() > testfiles::MaxNativeQuestion)
        return std::string("the question is longer than 50 units");
    return std::nullopt;
}

std::optional<std::string> answersProblem(const ImportRequest& request, const SourceEntry& entry, Record& record) {
    for (std::size_t i = 0; i < entry.answers.size(); ++i) {
        std::string bytes;
        auto problem = eightBitProblem(entry.answers[i], request.codePage, "answer " + std::to_string(i + 1), bytes);
        if (problem) return problem;
        record.answers.push_back(std::move(bytes));
    }
    if (request.kind != OutputKind::Lew &&
        std::all_of(record.answers.begin(), record.answers.end(), [](const std::string& a) { return a.empty(); }))
        return std::string("no answer");
    return std::nullopt;
}

std::optional<Record> recordOf(const ImportRequest& request, const SourceEntry& entry,
                               std::vector<std::string>& warnings) {
    Record record;
    auto problem = questionProblem(request, entry, record);
    if (!problem) problem = answersProblem(request, entry, record);
    if (!problem) return record;
    warnings.push_back(entry.where + ": " + *problem + ", left out");
    return std::nullopt;
}

void putRecord(testfiles::TestFile& file, int slot, const Record& record, OutputKind kind) {
    if (kind == OutputKind::Lew)
        file.Answers[1][Slot(slot)] = record.question;
    else if (kind == OutputKind::Ntd)
        file.NativeQuestions[Slot(slot)] = record.nativeQuestion;
    else
        file.Questions[Slot(slot)] = record.question;
    for (std::size_t i = 0; i < record.answers.size(); ++i) file.Answers[i + 1][Slot(slot)] = record.answers[i];
}

std::string bytesOf(const testfiles::TestFile& file, const ImportRequest& request) {
    if (request.kind == OutputKind::Lew) return testfiles::LewFileBytes(file);
    if (request.kind == OutputKind::Ntd) return testfiles::NtdFileBytes(file, request.ntd);
    return testfiles::EndFileBytes(file);
}

// The description is the file's, not an entry's: what does not fit is replaced or cut, with a warning.
std::string descriptionOf(const ImportRequest& request, std::vector<std::string>& warnings) {
    std::string bytes;
    if (!ToCodePage(request.description, request.codePage, bytes))
        warnings.push_back("the description has characters outside the code page " + request.codePage +
                           ", written as \"?\"");
    std::size_t limit = request.kind == OutputKind::Ntd ? testfiles::MaxNtdDescription : MaxText;
    if (bytes.size() <= limit) return bytes;
    warnings.push_back("the description is longer than " + std::to_string(limit) + " characters and is cut there");
    return bytes.substr(0, limit);
}

PlannedFile plannedFile(const ImportRequest& request, const std::string& description,
                        const std::vector<Record>& records, std::size_t first, int part) {
    testfiles::TestFile file;
    file.Description = description;
    std::size_t count = std::min<std::size_t>(testfiles::MaxRecords, records.size() - first);
    file.RecordCount = static_cast<std::uint8_t>(count);
    for (std::size_t i = 0; i < count; ++i) putRecord(file, static_cast<int>(i + 1), records[first + i], request.kind);
    return {OutputName(request.stem, request.kind, part), static_cast<int>(count), bytesOf(file, request)};
}

}  // namespace

bool ToCodePage(const std::string& utf8, const std::string& codePage, std::string& bytes) {
    if (isAscii(utf8)) {
        bytes = utf8;
        return true;
    }
    std::u16string wide = codepage::utf8ToUtf16(utf8);
    bytes = codepage::fromWide(wide, codePage);
    return codepage::toWide(bytes, codePage) == wide && codepage::utf16ToUtf8(wide) == utf8;
}

std::string OutputName(const std::string& stem, OutputKind kind, int part) {
    const char* extension = kind == OutputKind::End ? ".end" : kind == OutputKind::Ntd ? ".ntd" : ".lew";
    std::string name = stem;
    if (part != 1) {
        name += '_';
        name += std::to_string(part);
    }
    return name + extension;
}

ImportPlan PlanImport(const ImportRequest& request, const std::vector<SourceEntry>& entries) {
    ImportPlan plan;
    std::vector<Record> records;
    for (const SourceEntry& entry : entries)
        if (auto record = recordOf(request, entry, plan.warnings)) records.push_back(std::move(*record));
    std::string description = descriptionOf(request, plan.warnings);
    for (std::size_t first = 0; first < records.size(); first += testfiles::MaxRecords)
        plan.files.push_back(
            plannedFile(request, description, records, first, static_cast<int>(first / testfiles::MaxRecords) + 1));
    return plan;
}

}  // namespace importing
