#pragma once
// Files of the program folder that the build-time generators write and the uninstaller reads.

namespace program_folder {

// The ready practice files, one name a line, so that the uninstaller removes them again.
constexpr const char* PracticeManifest = "practice-files.txt";

}  // namespace program_folder
