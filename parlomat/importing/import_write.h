#pragma once
// Writing the files of an import as they fill, all or nothing: 99 records to a file, each file
// written into a hidden staging folder inside the output folder as soon as it is complete, so
// that a large list never has to be in memory. Identical questions are merged once every file is
// there, by a second pass over the files; then the files take their names. On any failure the
// staging folder goes with everything in it, and the files already named are removed again, so
// that a retry finds the folder as it was.

#include <filesystem>
#include <string>
#include <vector>

#include "parlomat/importing/import_plan.h"
#include "parlomat/importing/repeat_filter.h"

namespace importing {

enum class WriteStatus { Written, TargetExists, Failed };

struct WriteOutcome {
    WriteStatus status = WriteStatus::Written;
    std::string problem;
};

struct WrittenFile {
    std::string name;  // "words.end", "words_2.end", ...
    int records = 0;
    std::size_t group = 0;
    int part = 1;
};

// The files of one group so far, and its records not yet in one.
struct FileSeries {
    int files = 0;
    int records = 0;
    int generation = 0;  // a merge writes the group's files anew under the next one
    std::vector<PlanRecord> pending;
};

struct ImportOutput {
    ImportOutput(std::filesystem::path folder, bool overwrite, std::size_t inputBytes);
    ~ImportOutput();  // the staging folder removed with whatever is still in it
    ImportOutput(const ImportOutput&) = delete;
    ImportOutput& operator=(const ImportOutput&) = delete;

    std::filesystem::path folder;
    bool overwrite = false;
    std::filesystem::path staging;  // made with the first file
    std::vector<FileSeries> series;  // by group
    RepeatFilter repeats;
    WriteOutcome outcome;  // the first failure; records after it are let go
};

// Adds the record to its group's file, writing the file when it is full.
void AddRecord(ImportOutput& output, const ImportPlan& plan, std::size_t group, PlanRecord&& record);

// The last files written, identical questions merged and every file named into place; `written`
// lists them. Nothing is left in the folder unless the outcome is Written.
WriteOutcome FinishOutput(ImportOutput& output, const ImportPlan& plan, std::vector<WrittenFile>& written);

}  // namespace importing
