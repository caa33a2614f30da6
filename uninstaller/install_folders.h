#pragma once
// Where the installation is: the folder the uninstaller runs from, the desktop folder and the
// program group (the desktop entries' folder in the user's applications folder).

#include <optional>
#include <string>
#include <string_view>

namespace uninstaller {

constexpr const char* ProgramGroupName = "Parlomat";

// The folder the files are looked for in: the one the program runs from (its own file's folder),
// the current folder when that is unknown; with a '/' at its end. The recorded path may name a
// later installation elsewhere, whose files are not this one's to remove.
std::string removalFolder(const std::string& programPath, const std::string& currentFolder);

// The desktop folder as user-dirs.dirs gives it (XDG_DESKTOP_DIR="$HOME/Desktop" or an absolute
// path); nullopt when the text does not set it.
std::optional<std::string> desktopFromUserDirs(std::string_view userDirs, const std::string& home);

// The XDG desktop folder: user-dirs.dirs in ${XDG_CONFIG_HOME:-$HOME/.config}, else
// $XDG_DESKTOP_DIR, else $HOME/Desktop.
std::string desktopFolder();
// ${XDG_DATA_HOME:-$HOME/.local/share}/applications/Parlomat
std::string programGroupFolder();

}  // namespace uninstaller
