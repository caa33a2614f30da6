#pragma once
// What sets the four test kinds' browsers apart: the files they list, how a chosen file is
// loaded and where its results go, what F1 says, and whether a retest and the delayed spoken
// summary are offered. Each kind's values are part of its record (testruns/screens/kinds.h).

#include "parlomat/testfiles/rules/file_list.h"
#include "parlomat/testfiles/rules/file_access.h"

#include <string_view>

namespace testfiles {

struct BrowserKind {
    FileFormat format;
    std::string_view resultsExtension;
    FileOutcome (*load)(const Path& path, TestFile& file);
    std::string_view help;  // F1
    bool offersRetest;
    bool speaksSummary;
};

}  // namespace testfiles
