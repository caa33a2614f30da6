#pragma once
// The fonts that drawing uses: fontconfig's configuration with the program's own family aliases
// on top, and the list of installed families for the options screen.

#include <string>
#include <vector>

namespace fonts {

// The aliases file shipped in the program folder; it maps Windows family names the painters ask
// for ("times new roman", "Comic Sans MS") to installed faces on systems that lack such aliases.
constexpr const char* AliasFileName = "parlomat-fonts.conf";

// Adds the aliases of a fontconfig file to the configuration drawing uses. False when the file
// is missing or not a valid fontconfig file; drawing then goes on with the system's aliases.
bool loadAliases(const std::string& file);

// The installed font families, sorted by name (ignoring case), each name once.
std::vector<std::string> installedFamilies();

}  // namespace fonts
