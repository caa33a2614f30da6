#pragma once
// Where the installation is: the folder that the installer recorded in the registry, the desktop
// folder and the program group (the desktop entries' folder in the user's applications folder).

#include <optional>
#include <string>
#include <string_view>

namespace uninstaller {

constexpr const char* InstallKeyPath = "\\Software\\Orvandel\\Parlomat";
constexpr const char* InstallPathValue = "Path";
constexpr const char* ProgramGroupName = "Parlomat";

// The value as stored: the installer ends it with a NUL, which is not part of the text; a text
// ends at its first NUL. Absent: empty.
std::string storedText(const std::optional<std::string>& value);

// The "Path" value, read without creating its key: nothing in the registry changes.
std::string readInstallPath();

// The folder the files are looked for in: the recorded path, or the current folder when it is
// empty; with a '/' at its end.
std::string removalFolder(const std::string& installPath, const std::string& currentFolder);

// The desktop folder as user-dirs.dirs gives it (XDG_DESKTOP_DIR="$HOME/Desktop" or an absolute
// path); nullopt when the text does not set it.
std::optional<std::string> desktopFromUserDirs(std::string_view userDirs, const std::string& home);

// The XDG desktop folder: user-dirs.dirs in ${XDG_CONFIG_HOME:-$HOME/.config}, else
// $XDG_DESKTOP_DIR, else $HOME/Desktop.
std::string desktopFolder();
// ${XDG_DATA_HOME:-$HOME/.local/share}/applications/Parlomat
std::string programGroupFolder();

}  // namespace uninstaller
