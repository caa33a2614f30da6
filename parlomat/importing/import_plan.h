#pragma once
// Turns imported entries into test files: each entry checked against the format's limits and
// the code page of its 8-bit texts, then 99 to a file, named after the input.

#include <string>
#include <vector>

#include "parlomat/importing/source_entry.h"
#include "parlomat/testfiles/ntd_format.h"
#include "parlomat/testfiles/test_file.h"

namespace importing {

struct ImportRequest {
    OutputKind kind = OutputKind::End;
    std::string stem;            // the input's name without its extension: "words"
    std::string description;     // UTF-8
    testfiles::NtdSettings ntd;  // language row, layout and character set of a ".ntd"
    std::string codePage;        // of the 8-bit texts
};

struct PlannedFile {
    std::string name;  // "words.end", "words_2.end", ...
    int records = 0;
    std::string bytes;  // the whole file as it will be written
};

struct ImportPlan {
    std::vector<PlannedFile> files;
    std::vector<std::string> warnings;  // one per entry left out, naming it
};

// The 8-bit text of a UTF-8 text in `codePage`; false when some character has no byte there.
bool ToCodePage(const std::string& utf8, const std::string& codePage, std::string& bytes);

// "words", 1 -> "words.end"; "words", 2 -> "words_2.end".
std::string OutputName(const std::string& stem, OutputKind kind, int part);

ImportPlan PlanImport(const ImportRequest& request, const std::vector<SourceEntry>& entries);

}  // namespace importing
