#pragma once
// Turns imported entries into test files: each entry checked against what a learner can answer
// and what the format keeps, identical questions merged, then 99 records to a file, one series
// of files for each lesson. Entries that cannot be used are counted by reason.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "parlomat/importing/source_entry.h"
#include "parlomat/testfiles/rules/ntd_format.h"

namespace importing {

enum class LeftOut { NoEnglish, NoQuestion, AnswerTooLong, AnswerUntypable, QuestionTooLong, QuestionCodePage, Reasons };

struct LeftOutEntry {
    int line = 0;
    std::string where;
    LeftOut reason = LeftOut::NoEnglish;
};

struct PlanRecord {
    std::string question;           // 8-bit: the definition of a ".end", the word of a ".lew"
    std::u16string nativeQuestion;  // ".ntd"
    std::vector<std::string> answers;
};

// The records of one lesson (or of the whole input), in the order of their first entries.
struct PlanGroup {
    std::string stem;         // the files' name without part number and extension
    std::string description;  // 8-bit, as it is written
    std::vector<PlanRecord> records;
    std::unordered_map<std::string, std::size_t> byQuestion;
};

struct ImportPlan {
    OutputKind kind = OutputKind::End;
    std::string codePage;        // of the 8-bit texts
    testfiles::NtdSettings ntd;  // language row, layout and character set of a ".ntd"
    std::vector<PlanGroup> groups;
    std::vector<LeftOutEntry> leftOut;
    std::vector<std::string> notes;  // what was changed to fit, such as a description cut short
    int read = 0;
    int imported = 0;
};

struct PlannedFile {
    std::string name;  // "words.end", "words_2.end", ...
    int records = 0;
    std::size_t group = 0;
    std::size_t first = 0;  // the group's first record in the file
};

// A group to add entries to; its description is brought into the code page and the format's length.
std::size_t AddGroup(ImportPlan& plan, const std::string& stem, const std::string& descriptionUtf8);

// Checks the entry; a usable one becomes a record of its group or adds its answers to the record
// of the same question (three at most).
void AddEntry(ImportPlan& plan, SourceEntry&& entry);

std::vector<PlannedFile> PlannedFiles(const ImportPlan& plan);

// The whole file as it is written.
std::string FileBytes(const ImportPlan& plan, const PlannedFile& file);

// The 8-bit text of a UTF-8 text in `codePage`; false when some character has no byte there.
bool ToCodePage(const std::string& utf8, const std::string& codePage, std::string& bytes);

// "words", 1 -> "words.end"; "words", 2 -> "words_2.end".
std::string OutputName(const std::string& stem, OutputKind kind, int part);

// The answers a learner can type of one English field: split at ';' and ',', typographic
// punctuation made plain, each of printable ASCII and at most 50 characters (a longer one split
// at '/' when its parts fit). Empty, with the reason, when none is left.
std::vector<std::string> TypableAnswers(const std::string& field, LeftOut& reason);

}  // namespace importing
