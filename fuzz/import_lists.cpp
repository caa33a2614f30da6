// Any bytes as a word list to import, KVTML or delimited text (export headers included): no
// crash, and what is planned is what the written files give when the program loads them again.
// The planned records are merged here the simple way, every question kept in memory, so that the
// files written as they fill and merged in a second pass must come out the same. Delimited text
// also gives the same files whatever the size of the pieces it is read in. The first byte chooses
// the reader, the piece size and a tiny filter of repeats (so that most questions look repeated).

#include <algorithm>
#include <map>

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "parlomat/importing/import_source.h"
#include "parlomat/testfiles/rules/ntd_format.h"
#include "parlomat/testfiles/rules/text_formats.h"
#include "platform/file_io.h"

using namespace importing;

namespace {

namespace fs = std::filesystem;
// Both imports of an input share these settings, so they can differ only in piece size and filter.
const ImportSettings Settings{"", 97, "", {}, 0, "windows-1250"};

// The records of each group with identical questions merged.
struct Planned {
    std::vector<std::vector<PlanRecord>> groups;
    // Maps each question's key to its record's index in the same group of `groups`; the two
    // vectors grow together.
    std::vector<std::map<std::string, std::size_t>> byQuestion;
};

// Builds the expected result apart from the program's own writer. A group number beyond the end
// adds the groups up to it, empty ones included. Questions A, B, A give keys A at 0 and B at 1;
// the third record finds index 0, so only its answers are used, added to the first record.
void plan(Planned& planned, std::size_t group, const PlanRecord& record, OutputKind kind) {
    if (group >= planned.groups.size()) {
        planned.groups.resize(group + 1);
        planned.byQuestion.resize(group + 1);
    }
    auto& records = planned.groups[group];
    auto [found, added] = planned.byQuestion[group].try_emplace(QuestionKey(record, kind), records.size());
    if (added) return records.push_back(record);
    for (const std::string& answer : record.answers) AddAnswer(records[found->second].answers, answer);
}

struct Imported {
    bool ok = false;
    ImportPlan plan;
    Planned planned;
    std::vector<WrittenFile> files;
};

// The returned reader keeps its own view and shortens it by what it hands out: 12 bytes in pieces
// of 5 come as 5, 5, 2, then 0 at the end. The piece size must be at least 1, or the first call
// would already look like the end. The bytes are not copied, so they must outlive the reader.
ReadPiece piecesOf(std::string_view text, std::size_t pieceSize) {
    return [text, pieceSize](char* buffer, std::size_t size) mutable {
        std::size_t n = std::min({size, pieceSize, text.size()});
        std::copy_n(text.data(), n, buffer);
        text.remove_prefix(n);
        return n;
    };
}

// Clears what an earlier input left, so that only files of this import can be found there.
fs::path freshFolder(const char* name) {
    fs::path folder = fuzz_support::scratchFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Runs one import from text to finished files. Each record goes to the simple plan first, because
// AddRecord is then given it by move. The kind is taken from the plan as each record arrives, not
// when the callback is made. `ok` stays false when the reader refuses the text, which is no
// failure of the property.
void importInto(Imported& imported, const fs::path& folder, std::string_view text, bool kvtml, std::size_t pieceSize,
                bool tinyFilter) {
    ImportOutput output(folder, false, text.size());
    if (tinyFilter) output.repeats.bits.assign(1, 0);
    imported.plan.take = [&](std::size_t group, PlanRecord&& record) {
        plan(imported.planned, group, record, imported.plan.kind);
        AddRecord(output, imported.plan, group, std::move(record));
    };
    auto problem = kvtml ? ReadKvtml(text, "list", Settings, imported.plan)
                         : ReadDelimited(piecesOf(text, pieceSize), "list", Settings, imported.plan);
    // The callback refers to the local `output` while the plan lives on in `imported`, so it is
    // dropped here, before either way out of the function.
    imported.plan.take = nullptr;
    if (problem) return;
    WriteOutcome written = FinishOutput(output, imported.plan, imported.files);
    fuzzing::require(written.status == WriteStatus::Written, "the files are written");
    imported.ok = true;
}

bool load(const ImportPlan& plan, const std::string& bytes, testfiles::TestFile& file) {
    if (plan.kind == OutputKind::Ntd) return testfiles::ParseNtdFile(bytes, file).accepted;
    if (plan.kind == OutputKind::End) return testfiles::ParseEndFile(bytes, file).accepted;
    return testfiles::ParseLewFile(bytes, file).accepted;
}

// `slot` counts from 1, as the test file's slots do. A listening file keeps its word in
// Answers[1], so there the word is the question and no answers are compared.
bool sameRecord(const ImportPlan& plan, const testfiles::TestFile& file, std::size_t slot, const PlanRecord& record) {
    bool question = plan.kind == OutputKind::Ntd ? file.NativeQuestions[slot] == record.nativeQuestion
                    : plan.kind == OutputKind::End ? file.Questions[slot] == record.question
                                                   : file.Answers[1][slot] == record.question;
    if (plan.kind == OutputKind::Lew) return question;
    // Answers the record lacks must load as empty: with one answer, the second and third slots
    // have to be empty strings.
    for (std::size_t a = 0; a < 3; ++a)
        if (file.Answers[a + 1][slot] != (a < record.answers.size() ? record.answers[a] : std::string())) return false;
    return question;
}

std::size_t filesPlanned(const Planned& planned) {
    std::size_t files = 0;
    // Rounds up for each group: 99 records need one file, 100 need two, and an empty group needs
    // none.
    for (const auto& records : planned.groups) files += (records.size() + testfiles::MaxRecords - 1) / testfiles::MaxRecords;
    return files;
}

void requireRoundTrip(const Imported& imported, const fs::path& folder) {
    // The loop below visits only the files reported, so a missing one has to be caught by this
    // count.
    fuzzing::require(imported.files.size() == filesPlanned(imported.planned), "as many files as planned");
    for (const WrittenFile& written : imported.files) {
        testfiles::TestFile file;
        const auto& records = imported.planned.groups.at(written.group);
        // Parts count from 1. For a group of 150 records, part 1 starts at record 0 and holds 99;
        // part 2 starts at 99 and holds the other 51.
        std::size_t first = static_cast<std::size_t>(written.part - 1) * testfiles::MaxRecords;
        fuzzing::require(load(imported.plan, file_io::readFile(folder / written.name, 1 << 20).bytes, file), "a written file loads");
        fuzzing::require(file.RecordCount == std::min<std::size_t>(testfiles::MaxRecords, records.size() - first),
                         "as many records as planned");
        fuzzing::require(written.records == file.RecordCount, "the report counts the records written");
        fuzzing::require(file.Description == imported.plan.groups[written.group].description, "the planned description");
        for (int i = 0; i < file.RecordCount; ++i)
            fuzzing::require(sameRecord(imported.plan, file, static_cast<std::size_t>(i + 1), records[first + static_cast<std::size_t>(i)]),
                             "every record loads back as planned");
    }
}

// The order of the files counts too. Equal list lengths are established first, which keeps the
// index into `b` within range.
bool sameFiles(const Imported& a, const fs::path& aFolder, const Imported& b, const fs::path& bFolder) {
    if (a.files.size() != b.files.size() || a.plan.read != b.plan.read || a.plan.leftOut.total != b.plan.leftOut.total)
        return false;
    for (std::size_t i = 0; i < a.files.size(); ++i)
        if (a.files[i].name != b.files[i].name ||
            file_io::readFile(aFolder / a.files[i].name, 1 << 20).bytes != file_io::readFile(bFolder / b.files[i].name, 1 << 20).bytes)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view text = fuzzing::bytesOf(data + 1, size - 1);
    // The low six bits are left for the piece size: 0x45 means delimited text, the tiny filter,
    // and pieces of 6 bytes in the second import.
    bool kvtml = (data[0] & 0x80) != 0, tinyFilter = (data[0] & 0x40) != 0;
    fs::path whole = freshFolder("whole");
    Imported result;
    // One more than the length offers the text as a single piece and keeps the size above zero for
    // an empty text.
    importInto(result, whole, text, kvtml, text.size() + 1, tinyFilter);
    if (!result.ok) return 0;
    requireRoundTrip(result, whole);
    // The KVTML reader is given the whole text at once, so a second import would have no pieces to
    // vary.
    if (kvtml) return 0;
    fs::path pieces = freshFolder("pieces");
    Imported inPieces;
    // The filter is switched over as well, so the files must not depend on it either. Pieces run
    // from 1 to 64 bytes, and the separate folder keeps the first import's files for comparison.
    importInto(inPieces, pieces, text, false, 1 + (data[0] & 0x3F), !tinyFilter);
    fuzzing::require(inPieces.ok && sameFiles(result, whole, inPieces, pieces), "the same files in pieces of any size");
    return 0;
}
