#pragma once
// A Parlomat installed from a package belongs to the package manager, which removes it; the
// uninstaller then removes nothing and says how. The package build leaves a file beside the
// programs that names the package.

#include <optional>
#include <string>

namespace uninstaller {

constexpr const char* PackageMarkerName = "packaged";

// The package that installed the program file `programPath` (its real place, links followed):
// the first line of the marker beside it; nullopt when there is no marker.
std::optional<std::string> owningPackage(const std::string& programPath);

// What the uninstaller of a packaged Parlomat shows and writes instead of removing anything.
std::string packagedNotice(const std::string& package);

}  // namespace uninstaller
