#pragma once
// A save cut short by a kill or a power cut leaves its temporary file beside the file it was to
// replace; start-up removes ours from the program folder.

#include <filesystem>
#include <string_view>

namespace shell {

// A temporary file of a save of ours: the short name of today's saves, or the name of an earlier
// version's save of the settings or a test or results file (".NAME.XXXXXX").
bool IsStaleTemporary(std::string_view name);

// Removes every file of `folder` that is one; folders are left alone.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace shell
