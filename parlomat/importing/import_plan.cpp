#include "parlomat/importing/import_plan.h"

#include <algorithm>
#include <optional>

#include "parlomat/importing/text_clean.h"
#include "parlomat/testfiles/rules/text_formats.h"
#include "platform/codepage.h"

namespace importing {
namespace {

using testfiles::Slot;
constexpr std::size_t MaxText = 255;
constexpr std::size_t MaxAnswers = 3;

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool fitsTyping(const std::string& answer) { return IsTypable(answer) && answer.size() <= MaxTypedAnswer; }

// An answer too long to type whole, as its parts between slashes when every part fits.
std::vector<std::string> shorterParts(const std::string& answer) {
    std::vector<std::string> parts = SplitAlternatives(answer, "/");
    if (parts.size() < 2 || !std::all_of(parts.begin(), parts.end(), fitsTyping)) return {};
    return parts;
}

void addAnswer(std::vector<std::string>& answers, const std::string& answer) {
    if (answers.size() < MaxAnswers && std::find(answers.begin(), answers.end(), answer) == answers.end())
        answers.push_back(answer);
}

std::optional<LeftOut> eightBitQuestion(const std::string& utf8, const std::string& codePage, std::string& bytes) {
    if (!ToCodePage(utf8, codePage, bytes)) return LeftOut::QuestionCodePage;
    if (bytes.size() > MaxText) return LeftOut::QuestionTooLong;
    return std::nullopt;
}

std::optional<LeftOut> nativeQuestion(const std::string& utf8, PlanRecord& record) {
    record.nativeQuestion = codepage::utf8ToUtf16(utf8);
    if (codepage::utf16ToUtf8(record.nativeQuestion) != utf8) return LeftOut::QuestionCodePage;
    if (record.nativeQuestion.size() > testfiles::MaxNativeQuestion) return LeftOut::QuestionTooLong;
    return std::nullopt;
}

std::optional<LeftOut> questionProblem(const ImportPlan& plan, const SourceEntry& entry, PlanRecord& record) {
    if (entry.question.empty()) return LeftOut::NoQuestion;
    if (plan.kind == OutputKind::Ntd) return nativeQuestion(entry.question, record);
    if (plan.kind == OutputKind::End) return eightBitQuestion(entry.question, plan.codePage, record.question);
    record.question = PlainPunctuation(entry.question);
    if (!IsTypable(record.question)) return LeftOut::AnswerUntypable;
    if (record.question.size() > MaxTypedAnswer) return LeftOut::AnswerTooLong;
    return std::nullopt;
}

std::optional<LeftOut> answersProblem(const SourceEntry& entry, PlanRecord& record) {
    std::optional<LeftOut> firstReason;
    bool anyText = false;
    for (const std::string& field : entry.answers) {
        anyText = anyText || !field.empty();
        LeftOut reason = LeftOut::NoEnglish;
        for (const std::string& answer : TypableAnswers(field, reason)) addAnswer(record.answers, answer);
        if (!field.empty() && !firstReason) firstReason = reason;
    }
    if (!record.answers.empty()) return std::nullopt;
    return anyText ? firstReason : LeftOut::NoEnglish;
}

std::optional<LeftOut> recordOf(const ImportPlan& plan, const SourceEntry& entry, PlanRecord& record) {
    if (auto problem = questionProblem(plan, entry, record)) return problem;
    if (plan.kind == OutputKind::Lew) return std::nullopt;
    return answersProblem(entry, record);
}

std::string questionKey(const ImportPlan& plan, const SourceEntry& entry, const PlanRecord& record) {
    return plan.kind == OutputKind::Ntd ? entry.question : record.question;
}

void putRecord(testfiles::TestFile& file, int slot, const PlanRecord& record, OutputKind kind) {
    if (kind == OutputKind::Lew)
        file.Answers[1][Slot(slot)] = record.question;
    else if (kind == OutputKind::Ntd)
        file.NativeQuestions[Slot(slot)] = record.nativeQuestion;
    else
        file.Questions[Slot(slot)] = record.question;
    for (std::size_t i = 0; i < record.answers.size(); ++i) file.Answers[i + 1][Slot(slot)] = record.answers[i];
}

// The description is the file's, not an entry's: what does not fit is replaced or cut, with a note.
std::string descriptionOf(ImportPlan& plan, const std::string& utf8) {
    std::string bytes;
    if (!ToCodePage(utf8, plan.codePage, bytes))
        plan.notes.push_back("the description \"" + utf8 + "\" has characters outside the code page " + plan.codePage +
                             ", written as \"?\"");
    std::size_t limit = plan.kind == OutputKind::Ntd ? testfiles::MaxNtdDescription : MaxText;
    if (bytes.size() <= limit) return bytes;
    plan.notes.push_back("the description is longer than " + std::to_string(limit) + " characters and is cut there");
    return bytes.substr(0, limit);
}

}  // namespace

std::vector<std::string> TypableAnswers(const std::string& field, LeftOut& reason) {
    std::vector<std::string> answers;
    reason = LeftOut::NoEnglish;
    for (const std::string& part : SplitAlternatives(PlainPunctuation(field))) {
        if (fitsTyping(part)) {
            addAnswer(answers, part);
            continue;
        }
        std::vector<std::string> pieces = IsTypable(part) ? shorterParts(part) : std::vector<std::string>{};
        for (const std::string& piece : pieces) addAnswer(answers, piece);
        if (pieces.empty() && reason == LeftOut::NoEnglish)
            reason = IsTypable(part) ? LeftOut::AnswerTooLong : LeftOut::AnswerUntypable;
    }
    return answers;
}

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

std::size_t AddGroup(ImportPlan& plan, const std::string& stem, const std::string& descriptionUtf8) {
    for (std::size_t i = 0; i < plan.groups.size(); ++i)
        if (plan.groups[i].stem == stem) return i;
    plan.groups.push_back({stem, descriptionOf(plan, descriptionUtf8), {}, {}});
    return plan.groups.size() - 1;
}

void AddEntry(ImportPlan& plan, SourceEntry&& entry) {
    ++plan.read;
    PlanRecord record;
    if (auto problem = recordOf(plan, entry, record)) {
        plan.leftOut.push_back({entry.line, std::move(entry.where), *problem});
        return;
    }
    ++plan.imported;
    PlanGroup& group = plan.groups.at(entry.group);
    auto [found, added] = group.byQuestion.try_emplace(questionKey(plan, entry, record), group.records.size());
    if (added) return group.records.push_back(std::move(record));
    for (const std::string& answer : record.answers) addAnswer(group.records[found->second].answers, answer);
}

std::vector<PlannedFile> PlannedFiles(const ImportPlan& plan) {
    std::vector<PlannedFile> files;
    for (std::size_t g = 0; g < plan.groups.size(); ++g) {
        const PlanGroup& group = plan.groups[g];
        for (std::size_t first = 0; first < group.records.size(); first += testfiles::MaxRecords) {
            int part = static_cast<int>(first / testfiles::MaxRecords) + 1;
            int count = static_cast<int>(std::min<std::size_t>(testfiles::MaxRecords, group.records.size() - first));
            files.push_back({OutputName(group.stem, plan.kind, part), count, g, first});
        }
    }
    return files;
}

std::string FileBytes(const ImportPlan& plan, const PlannedFile& planned) {
    const PlanGroup& group = plan.groups.at(planned.group);
    testfiles::TestFile file;
    file.Description = group.description;
    file.RecordCount = static_cast<std::uint8_t>(planned.records);
    for (int i = 0; i < planned.records; ++i)
        putRecord(file, i + 1, group.records[planned.first + static_cast<std::size_t>(i)], plan.kind);
    if (plan.kind == OutputKind::Lew) return testfiles::LewFileBytes(file);
    if (plan.kind == OutputKind::Ntd) return testfiles::NtdFileBytes(file, plan.ntd);
    return testfiles::EndFileBytes(file);
}

}  // namespace importing
