#pragma once
// The state of a test run that lives beside the test file: the record being asked, the answer
// being typed, the run's start, the review of a wrong answer, and the file the run came from.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace testruns {

// What the file browser knows of the file it loaded, which the run shows and stores by.
struct RunFile {
    std::string Title;              // the file's name without its extension
    std::string ResultsPath;        // the results file beside it
    std::string HeaderDescription;  // as the browser previewed it
    int HeaderRecordCount = 0;
};

struct Run {
    int CurrentRecord = 0;
    std::string EntryBuffer;     // the English answer being typed, at most 50 characters
    std::u16string NativeEntry;  // the native-language text being typed through Memo1
    std::uint16_t StartMinute = 0;
    bool SaveResultsOnEnd = true;  // false for a retest, whose results are not stored
    int ReviewFocus = 1;           // after a wrong answer: 1 the entered answer, 2 the correct one
    int EnteredCursor = 0;         // 1-based position in the entered answer; 0 not yet placed
    int CorrectCursor = 0;         // 1-based position in the correct answer; 0 not yet placed
    std::int64_t AskedAtMilliseconds = 0;  // the steady clock when the question was asked
    RunFile File;
    // A review's records come from many files: the title of each record's own file, by record
    // number; empty for a run of one file.
    std::vector<std::string> RecordTitles;
    std::mt19937 Generator{std::random_device{}()};  // seeded once, when the program starts
};

}  // namespace testruns
