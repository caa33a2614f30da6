#pragma once
// Turns imported entries into test records: each entry checked against what a learner can answer
// and what the format keeps. Usable records are handed on as they come (to the files being
// written); entries that cannot be used are counted by reason, the first few kept by name.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "parlomat/importing/source_entry.h"
#include "parlomat/testfiles/rules/ntd_format.h"

namespace importing {

enum class LeftOut { NoEnglish, NoQuestion, AnswerTooLong, AnswerUntypable, QuestionTooLong, QuestionCodePage, Reasons };

constexpr std::size_t ListedLeftOut = 10;
constexpr std::size_t MaxAnswers = 3;

struct LeftOutEntry {
    int line = 0;
    std::string where;
    LeftOut reason = LeftOut::NoEnglish;
};

// The left-out entries of an import: their counts by reason and the first few in line order.
struct LeftOutTally {
    std::array<long long, static_cast<std::size_t>(LeftOut::Reasons)> byReason{};
    long long total = 0;
    std::vector<LeftOutEntry> first;  // the ListedLeftOut of the lowest lines, in line order
};

struct PlanRecord {
    std::string question;           // 8-bit: the definition of a ".end", the word of a ".lew"
    std::u16string nativeQuestion;  // ".ntd"
    std::vector<std::string> answers;
};

// One lesson (or the whole input): the files it fills are named after it.
struct PlanGroup {
    std::string stem;         // the files' name without part number and extension
    std::string description;  // 8-bit, as it is written
};

using RecordSink = std::function<void(std::size_t group, PlanRecord&& record)>;
using LeftOutSink = std::function<void(const LeftOutEntry& entry)>;

struct ImportPlan {
    OutputKind kind = OutputKind::End;
    std::string codePage;        // of the 8-bit texts
    testfiles::NtdSettings ntd;  // language row, layout and character set of a ".ntd"
    std::vector<PlanGroup> groups;
    LeftOutTally leftOut;
    std::vector<std::string> notes;  // what was changed to fit, such as a description cut short
    int read = 0;
    int imported = 0;
    RecordSink take;          // receives every usable record, in the input's order
    LeftOutSink everyLeftOut;  // when set, told of every left-out entry (the report lists them all)
};

// A group to add entries to; its description is brought into the code page and the format's length.
std::size_t AddGroup(ImportPlan& plan, const std::string& stem, const std::string& descriptionUtf8);

// Checks the entry; a usable one goes to `plan.take` as a record of its group.
void AddEntry(ImportPlan& plan, SourceEntry&& entry);

// Adds an answer the record does not have yet, up to three.
void AddAnswer(std::vector<std::string>& answers, const std::string& answer);

// A whole file of the group as it is written, holding `records` (99 at most).
std::string FileBytes(const ImportPlan& plan, std::size_t group, const std::vector<PlanRecord>& records);

// The records of a file that FileBytes wrote, read back; false when it does not load.
bool RecordsOfFile(const ImportPlan& plan, std::string_view bytes, std::vector<PlanRecord>& records);

// The 8-bit text of a UTF-8 text in `codePage`; false when some character has no byte there.
bool ToCodePage(const std::string& utf8, const std::string& codePage, std::string& bytes);

// "words", 1 -> "words.end"; "words", 2 -> "words_2.end".
std::string OutputName(const std::string& stem, OutputKind kind, int part);

// The answers a learner can type of one English field: split at ';' and ',', typographic
// punctuation made plain, each of printable ASCII and at most 50 characters (a longer one split
// at '/' when its parts fit). Empty, with the reason, when none is left.
std::vector<std::string> TypableAnswers(const std::string& field, LeftOut& reason);

}  // namespace importing
