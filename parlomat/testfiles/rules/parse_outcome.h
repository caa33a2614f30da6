#pragma once
// What a parser of a file's bytes reports: accepted, or refused with the reason.

#include <string>

namespace testfiles {

struct ParseOutcome {
    bool accepted = true;
    std::string problem;  // why the bytes were refused, naming the line or unit where it matters
};

inline ParseOutcome Refused(std::string problem) { return {false, std::move(problem)}; }

}  // namespace testfiles
