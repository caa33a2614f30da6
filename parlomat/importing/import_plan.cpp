/*
 * Checks imported entries, turns them into records, and converts records to file bytes and back.
 * AddEntry is the way in: recordOf checks the question first, then the answers, and the entry ends
 * either at `plan.take` or, through leaveOut, in the tally. The checks return an optional reason,
 * empty when there is no problem. The plan is the shared state; its kind and code page decide how
 * texts are checked and fitted, so they have to be set before the first AddGroup or AddEntry.
 */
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

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool fitsTyping(const std::string& answer) { return IsTypable(answer) && answer.size() <= MaxTypedAnswer; }

// An answer too long to type whole, as its parts between slashes when every part fits.
std::vector<std::string> shorterParts(const std::string& answer) {
    // One part that does not fit discards the others too, and a text without a slash gives
    // nothing.
    std::vector<std::string> parts = SplitAlternatives(answer, "/");
    if (parts.size() < 2 || !std::all_of(parts.begin(), parts.end(), fitsTyping)) return {};
    return parts;
}

std::optional<LeftOut> eightBitQuestion(const std::string& utf8, const std::string& codePage, std::string& bytes) {
    if (!ToCodePage(utf8, codePage, bytes)) return LeftOut::QuestionCodePage;
    // The limit counts converted bytes, not those of the UTF-8 text: "é" takes two bytes in UTF-8
    // but one in Windows-1252.
    if (bytes.size() > MaxText) return LeftOut::QuestionTooLong;
    return std::nullopt;
}

std::optional<LeftOut> nativeQuestion(const std::string& utf8, PlanRecord& record) {
    record.nativeQuestion = codepage::utf8ToUtf16(utf8);
    // A text that does not survive the way to UTF-16 and back would be stored changed, so it is
    // left out. The length below counts UTF-16 units, where a character above U+FFFF takes two.
    if (codepage::utf16ToUtf8(record.nativeQuestion) != utf8) return LeftOut::QuestionCodePage;
    if (record.nativeQuestion.size() > testfiles::MaxNativeQuestion) return LeftOut::QuestionTooLong;
    return std::nullopt;
}

std::optional<LeftOut> questionProblem(const ImportPlan& plan, const SourceEntry& entry, PlanRecord& record) {
    if (entry.question.empty()) return LeftOut::NoQuestion;
    if (plan.kind == OutputKind::Ntd) return nativeQuestion(entry.question, record);
    if (plan.kind == OutputKind::End) return eightBitQuestion(entry.question, plan.codePage, record.question);
    // What remains is the ".lew", whose question is itself the word to be typed; hence the checks
    // and reasons of an answer.
    record.question = PlainPunctuation(entry.question);
    if (!IsTypable(record.question)) return LeftOut::AnswerUntypable;
    if (record.question.size() > MaxTypedAnswer) return LeftOut::AnswerTooLong;
    return std::nullopt;
}

// Gathers the answers of all fields into one record. One usable answer is enough, and what failed
// beside it is not reported; otherwise the reason of the first non-empty field counts. Without any
// text NoEnglish has to be returned explicitly, since the empty `firstReason` would mean that the
// entry is usable.
std::optional<LeftOut> answersProblem(const SourceEntry& entry, PlanRecord& record) {
    std::optional<LeftOut> firstReason;
    bool anyText = false;
    for (const std::string& field : entry.answers) {
        anyText = anyText || !field.empty();
        LeftOut reason = LeftOut::NoEnglish;
        for (const std::string& answer : TypableAnswers(field, reason)) AddAnswer(record.answers, answer);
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

// Slots count from 1, and answers[0] goes to Answers[1]. A ".lew" keeps its word in that same
// place; the loop does not overwrite it, because recordOf leaves such a record without answers.
void putRecord(testfiles::TestFile& file, int slot, const PlanRecord& record, OutputKind kind) {
    if (kind == OutputKind::Lew)
        file.Answers[1][Slot(slot)] = record.question;
    else if (kind == OutputKind::Ntd)
        file.NativeQuestions[Slot(slot)] = record.nativeQuestion;
    else
        file.Questions[Slot(slot)] = record.question;
    for (std::size_t i = 0; i < record.answers.size(); ++i) file.Answers[i + 1][Slot(slot)] = record.answers[i];
}

// Reverses putRecord; empty answer places are skipped, so the answers come back without gaps.
PlanRecord recordAt(const testfiles::TestFile& file, int slot, OutputKind kind) {
    PlanRecord record;
    std::size_t at = Slot(slot);
    if (kind == OutputKind::Lew) return {file.Answers[1][at], {}, {}};
    if (kind == OutputKind::Ntd) record.nativeQuestion = file.NativeQuestions[at];
    else record.question = file.Questions[at];
    for (std::size_t i = 1; i <= MaxAnswers; ++i)
        if (!file.Answers[i][at].empty()) record.answers.push_back(file.Answers[i][at]);
    return record;
}

// The left-out entries of the lowest lines, so that the report names the first in line order.
void keepFirst(std::vector<LeftOutEntry>& first, const LeftOutEntry& entry) {
    auto at = std::upper_bound(first.begin(), first.end(), entry.line,
                               [](int line, const LeftOutEntry& kept) { return line < kept.line; });
    if (at == first.end() && first.size() >= ListedLeftOut) return;
    first.insert(at, entry);
    if (first.size() > ListedLeftOut) first.pop_back();
}

void leaveOut(ImportPlan& plan, const SourceEntry& entry, LeftOut reason) {
    LeftOutEntry left{entry.line, entry.where, reason};
    ++plan.leftOut.byReason[static_cast<std::size_t>(reason)];
    ++plan.leftOut.total;
    keepFirst(plan.leftOut.first, left);
    if (plan.everyLeftOut) plan.everyLeftOut(left);
}

// The description is the file's, not an entry's: what does not fit is replaced or cut, with a note.
std::string descriptionOf(ImportPlan& plan, const std::string& utf8) {
    std::string bytes;
    // ToCodePage fills `bytes` even when it returns false, so the converted text is still used
    // after the note.
    if (!ToCodePage(utf8, plan.codePage, bytes))
        plan.notes.push_back("the description \"" + utf8 + "\" has characters outside the code page " + plan.codePage +
                             ", written as \"?\"");
    std::size_t limit = plan.kind == OutputKind::Ntd ? testfiles::MaxNtdDescription : MaxText;
    if (bytes.size() <= limit) return bytes;
    plan.notes.push_back("the description is longer than " + std::to_string(limit) + " characters and is cut there");
    return bytes.substr(0, limit);
}

}  // namespace

// `reason` is that of the first part that gave nothing, and it can be set although answers are
// returned: "cat" beside a part of 60 typable characters without a slash gives {"cat"} and
// AnswerTooLong. It matters to answersProblem only when the record ends up without answers.
std::vector<std::string> TypableAnswers(const std::string& field, LeftOut& reason) {
    std::vector<std::string> answers;
    reason = LeftOut::NoEnglish;
    for (const std::string& part : SplitAlternatives(PlainPunctuation(field))) {
        if (fitsTyping(part)) {
            AddAnswer(answers, part);
            continue;
        }
        std::vector<std::string> pieces = IsTypable(part) ? shorterParts(part) : std::vector<std::string>{};
        for (const std::string& piece : pieces) AddAnswer(answers, piece);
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
    // The first comparison fails when a character has no byte in the code page and so does not
    // come back the same; the second fails when `utf8` itself did not convert faithfully.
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

// A known stem gives its old index again, and the new description is dropped. New groups go to the
// end, so indexes handed out earlier stay valid.
std::size_t AddGroup(ImportPlan& plan, const std::string& stem, const std::string& descriptionUtf8) {
    for (std::size_t i = 0; i < plan.groups.size(); ++i)
        if (plan.groups[i].stem == stem) return i;
    plan.groups.push_back({stem, descriptionOf(plan, descriptionUtf8)});
    return plan.groups.size() - 1;
}

// A repeated answer, or one more than the list may hold, is dropped silently, so the earliest ones
// win. The comparison is exact: "Cat" and "cat" are two answers.
void AddAnswer(std::vector<std::string>& answers, const std::string& answer) {
    if (answers.size() < MaxAnswers && std::find(answers.begin(), answers.end(), answer) == answers.end())
        answers.push_back(answer);
}

void AddEntry(ImportPlan& plan, SourceEntry&& entry) {
    // Counted before the check, so that after each call `read` equals `imported` plus
    // `leftOut.total`.
    ++plan.read;
    PlanRecord record;
    if (auto problem = recordOf(plan, entry, record)) return leaveOut(plan, entry, *problem);
    ++plan.imported;
    if (plan.take) plan.take(entry.group, std::move(record));
}

std::string FileBytes(const ImportPlan& plan, std::size_t group, const std::vector<PlanRecord>& records) {
    testfiles::TestFile file;
    file.Description = plan.groups.at(group).description;
    file.RecordCount = static_cast<std::uint8_t>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) putRecord(file, static_cast<int>(i + 1), records[i], plan.kind);
    if (plan.kind == OutputKind::Lew) return testfiles::LewFileBytes(file);
    if (plan.kind == OutputKind::Ntd) return testfiles::NtdFileBytes(file, plan.ntd);
    return testfiles::EndFileBytes(file);
}

bool RecordsOfFile(const ImportPlan& plan, std::string_view bytes, std::vector<PlanRecord>& records) {
    testfiles::TestFile file;
    bool loaded = plan.kind == OutputKind::Lew   ? testfiles::ParseLewFile(bytes, file).accepted
                  : plan.kind == OutputKind::Ntd ? testfiles::ParseNtdFile(bytes, file).accepted
                                                 : testfiles::ParseEndFile(bytes, file).accepted;
    // Cleared even when loading failed, so that the caller is not left with the records of an
    // earlier file.
    records.clear();
    for (int i = 1; loaded && i <= file.RecordCount; ++i) records.push_back(recordAt(file, i, plan.kind));
    return loaded;
}

}  // namespace importing
