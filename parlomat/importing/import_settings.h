#pragma once
// What the user says about a list (or what the program's options say for the import folder),
// and what an import of one list gives.

#include <cstdint>
#include <string>
#include <vector>

#include "parlomat/importing/import_plan.h"
#include "parlomat/importing/import_write.h"

namespace importing {

struct ImportSettings {
    std::string language;              // named by the user; wins over what the file names
    std::int32_t defaultLanguage = 0;  // the language row when neither names one; 0: none
    std::string direction;             // "native-first", "english-first" or empty: from the data
    std::vector<std::string> columns;  // "native", "english", "question" or "skip" for each column
    char delimiter = 0;                // 0: from the data
    std::string codePage;              // of the 8-bit texts
};

struct ImportResult {
    bool ok = true;
    std::string problem;  // why the list could not be read
    ImportPlan plan;      // its counts, notes and left-out entries
    WriteOutcome written;
    std::vector<WrittenFile> files;
};

}  // namespace importing
