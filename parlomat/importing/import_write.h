#pragma once
// Writing the files of an import all or nothing: each under a temporary name beside its target,
// renamed into place only when every one is complete; on any failure the files written so far
// are removed again, so that a retry finds the folder as it was.

#include <filesystem>
#include <string>
#include <vector>

#include "parlomat/importing/import_plan.h"

namespace importing {

enum class WriteStatus { Written, TargetExists, Failed };

struct WriteOutcome {
    WriteStatus status = WriteStatus::Written;
    std::string problem;
};

WriteOutcome WriteImport(const std::filesystem::path& folder, const ImportPlan& plan,
                         const std::vector<PlannedFile>& files, bool overwrite);

}  // namespace importing
