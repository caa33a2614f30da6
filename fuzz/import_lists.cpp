// Any bytes as a word list to import, KVTML or delimited text (export headers included): no
// crash, and what is planned is what the written files give when the program loads them again.
// Delimited text also gives the same plan whatever the size of the pieces it is read in.
// The first byte chooses the reader and the piece size.

#include <algorithm>

#include "fuzz/fuzz_check.h"
#include "parlomat/importing/import_source.h"
#include "parlomat/testfiles/rules/ntd_format.h"
#include "parlomat/testfiles/rules/text_formats.h"

using namespace importing;

namespace {

const ImportSettings Settings{"", 97, "", {}, 0, "windows-1250"};

ReadPiece piecesOf(std::string_view text, std::size_t pieceSize) {
    return [text, pieceSize](char* buffer, std::size_t size) mutable {
        std::size_t n = std::min({size, pieceSize, text.size()});
        std::copy_n(text.data(), n, buffer);
        text.remove_prefix(n);
        return n;
    };
}

bool load(const ImportPlan& plan, const std::string& bytes, testfiles::TestFile& file) {
    if (plan.kind == OutputKind::Ntd) return testfiles::ParseNtdFile(bytes, file).accepted;
    if (plan.kind == OutputKind::End) return testfiles::ParseEndFile(bytes, file).accepted;
    return testfiles::ParseLewFile(bytes, file).accepted;
}

bool sameRecord(const ImportPlan& plan, const testfiles::TestFile& file, std::size_t slot, const PlanRecord& record) {
    bool question = plan.kind == OutputKind::Ntd ? file.NativeQuestions[slot] == record.nativeQuestion
                    : plan.kind == OutputKind::End ? file.Questions[slot] == record.question
                                                   : file.Answers[1][slot] == record.question;
    if (plan.kind == OutputKind::Lew) return question;
    for (std::size_t a = 0; a < 3; ++a)
        if (file.Answers[a + 1][slot] != (a < record.answers.size() ? record.answers[a] : std::string())) return false;
    return question;
}

void requireRoundTrip(const ImportPlan& plan) {
    for (const PlannedFile& planned : PlannedFiles(plan)) {
        testfiles::TestFile file;
        fuzzing::require(load(plan, FileBytes(plan, planned), file), "a written file loads");
        fuzzing::require(file.RecordCount == planned.records, "as many records as planned");
        fuzzing::require(file.Description == plan.groups[planned.group].description, "the planned description");
        for (int i = 0; i < planned.records; ++i)
            fuzzing::require(sameRecord(plan, file, static_cast<std::size_t>(i + 1),
                                        plan.groups[planned.group].records[planned.first + static_cast<std::size_t>(i)]),
                             "every record loads back as planned");
    }
}

bool samePlans(const ImportPlan& a, const ImportPlan& b) {
    if (a.groups.size() != b.groups.size() || a.leftOut.size() != b.leftOut.size() || a.read != b.read) return false;
    for (std::size_t g = 0; g < a.groups.size(); ++g) {
        const auto& x = a.groups[g].records;
        const auto& y = b.groups[g].records;
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i].question != y[i].question || x[i].nativeQuestion != y[i].nativeQuestion || x[i].answers != y[i].answers)
                return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view text = fuzzing::bytesOf(data + 1, size - 1);
    bool kvtml = (data[0] & 0x80) != 0;
    ImportResult result = kvtml ? ImportKvtml(text, "list", Settings)
                                : ImportDelimited(piecesOf(text, text.size() + 1), "list", Settings);
    if (!result.ok) return 0;
    requireRoundTrip(result.plan);
    if (kvtml) return 0;
    ImportResult inPieces = ImportDelimited(piecesOf(text, 1 + (data[0] & 0x3F)), "list", Settings);
    fuzzing::require(inPieces.ok && samePlans(result.plan, inPieces.plan), "the same plan in pieces of any size");
    return 0;
}
