/*
 * Turns the manifest's text into relative paths, dropping blank lines, comments and paths that
 * staysInside refuses. The line "./docs/" becomes the folder "docs".
 */
#include "uninstaller/install_manifest.h"

#include <sstream>

namespace uninstaller {
namespace {

bool staysInside(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    // The bound includes size() so that a '/' left at the end is seen as an empty step: "docs//"
    // arrives here as "docs/" and is refused.
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('/', start), path.size());
        std::string_view step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string_view withoutDotSlash(std::string_view path) {
    while (path.starts_with("./")) path.remove_prefix(2);
    return path;
}

}  // namespace

std::vector<ManifestEntry> parseManifest(std::string_view text) {
    std::vector<ManifestEntry> entries;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::string_view path = withoutDotSlash(line);
        bool folder = path.ends_with('/');
        if (folder) path.remove_suffix(1);
        if (staysInside(path)) entries.push_back({std::string(path), folder});
    }
    return entries;
}

}  // namespace uninstaller
