#pragma once
// What the readers of other trainers' files hand on: entries of UTF-8 texts, each with the place
// it came from so that a warning can name it.

#include <string>
#include <vector>

namespace importing {

// The test file kind an import writes.
enum class OutputKind { End, Ntd, Lew };

struct SourceEntry {
    std::string where;                 // "line 7", "entry 3 (line 40)"
    std::string question;              // the question, or the word of a listening test
    std::vector<std::string> answers;  // in order; an entry of a listening test has none
};

// A reader's result: the entries, or the reason the input cannot be used.
struct SourceData {
    bool ok = true;
    std::string problem;    // names the line or the element
    std::string title;      // a title the input carries; empty when none
    bool wordList = false;  // single words (one column, one language): a listening test
    std::vector<SourceEntry> entries;
};

}  // namespace importing
