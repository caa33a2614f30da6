/*
 * Decides from a marker file in the program's folder whether a package manager owns the
 * installation, and words the notice main then shows instead of opening the form.
 */
#include "uninstaller/package_owner.h"

#include "platform/file_io.h"

#include <filesystem>

namespace uninstaller {

constexpr std::size_t MarkerLimit = 256;

std::optional<std::string> owningPackage(const std::string& programPath) {
    if (programPath.empty()) return std::nullopt;
    auto marker = std::filesystem::path(programPath).parent_path() / PackageMarkerName;
    auto read = file_io::readFile(marker, MarkerLimit);
    // Only a missing marker means unpackaged; one that fails to read otherwise still counts, and
    // an empty name becomes "parlomat".
    if (read.error == file_io::ReadError::Missing) return std::nullopt;
    std::string name = read.bytes.substr(0, read.bytes.find('\n'));
    return name.empty() ? std::string("parlomat") : name;
}

std::string packagedNotice(const std::string& package) {
    return "Parlomat was installed from the package " + package +
           ", so your package manager removes it, for example with: sudo apt remove " + package +
           "\nThe uninstaller has removed nothing. Your own folder of Parlomat and its files stay.";
}

}  // namespace uninstaller
