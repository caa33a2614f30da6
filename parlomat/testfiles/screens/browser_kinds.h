#pragma once
// What sets the four test kinds' browsers apart: the files they list, how a chosen file is
// loaded and where its results go, what F1 and Escape say, and whether a retest and the delayed
// spoken summary are offered.

#include "parlomat/testfiles/rules/file_list.h"
#include "parlomat/testfiles/rules/file_access.h"

#include <string_view>

namespace testfiles {

struct BrowserKind {
    int mode;  // the kind's ScreenMode
    FileFormat format;
    std::string_view resultsExtension;
    FileOutcome (*load)(const Path& path, TestFile& file);
    std::string_view help;        // F1
    std::string_view backToMenu;  // Escape, in blind mode
    bool offersRetest;
    bool speaksSummary;
};

// The kind of a test-kind ScreenMode (1..4); the English-English kind for any other value.
const BrowserKind& browserKind(int mode);

}  // namespace testfiles
