#pragma once
// What the readers of other trainers' files hand on: entries of UTF-8 texts, each with the place
// it came from so that a left-out entry can be named, and the lesson it belongs to.

#include <functional>
#include <string>
#include <vector>

namespace importing {

// The test file kind an import writes.
enum class OutputKind { End, Ntd, Lew };

struct SourceEntry {
    int line = 0;                      // for the report's order
    std::string where;                 // "line 7", "entry 3 (line 40)"
    std::string question;              // the question, or the word of a listening test
    std::vector<std::string> answers;  // English fields, each perhaps several answers; none in a listening test
    std::size_t group = 0;             // the lesson: an index into the plan's groups
};

using EntrySink = std::function<void(SourceEntry&&)>;

}  // namespace importing
