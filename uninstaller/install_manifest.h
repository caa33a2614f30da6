#pragma once
// Reading the install manifest (its format: common/program_folder.h).

#include <string>
#include <string_view>
#include <vector>

namespace uninstaller {

struct ManifestEntry {
    std::string path;  // relative to the program folder, without "./" or a final '/'
    bool folder = false;
};

// The entries in the order listed. A line that would leave the folder (an absolute path, a ".."
// step, an empty step) names nothing the installer made and is passed over.
std::vector<ManifestEntry> parseManifest(std::string_view text);

}  // namespace uninstaller
