/*
 * Works out the folders the removal acts on from the program's path, the environment and the
 * user's user-dirs.dirs file. desktopFolder reads that file, lets desktopFromUserDirs pick the
 * setting, and falls back to the environment and then to a fixed name below the home folder.
 * Nothing here checks that a resulting folder exists.
 */
#include "uninstaller/install_folders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace uninstaller {
namespace {

constexpr std::string_view DesktopSetting = "XDG_DESKTOP_DIR=";
constexpr std::string_view HomePrefix = "$HOME";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string home() {
    return environment("HOME");
}

// ${NAME:-$HOME/fallback}
std::string xdgFolder(const char* name, const char* fallbackBelowHome) {
    std::string value = environment(name);
    // A variable that is set but empty counts as unset, as ":-" does in the shell.
    return value.empty() ? home() + "/" + fallbackBelowHome : value;
}

// The quoted text of one setting line, with "$HOME" at its start replaced.
std::optional<std::string> quotedFolder(std::string_view text, const std::string& homeFolder) {
    // The length test rejects a lone quote, which would otherwise pass as both the opening and the
    // closing one.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
    std::string folder(text.substr(1, text.size() - 2));
    if (folder.starts_with(HomePrefix)) folder = homeFolder + folder.substr(HomePrefix.size());
    // With the home folder /home/user, "$HOME/Desktop" has become /home/user/Desktop by now; a
    // path that is still relative is refused.
    if (folder.empty() || folder.front() != '/') return std::nullopt;
    return folder;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r";
    std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::string fileText(const std::string& file) {
    // A file that cannot be opened gives an empty text, which desktopFolder treats like one
    // without the setting.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string removalFolder(const std::string& programPath, const std::string& currentFolder) {
    // For "/opt/parlomat/uninstaller" this is "/opt/parlomat/". Without any '/', rfind returns
    // npos, adding 1 wraps to 0, and the empty result selects the current folder.
    std::string own = programPath.substr(0, programPath.rfind('/') + 1);
    std::string folder = own.empty() ? currentFolder : own;
    return folder.ends_with('/') ? folder : folder + '/';
}

// The last setting wins, as when the shell reads the file.
std::optional<std::string> desktopFromUserDirs(std::string_view userDirs, const std::string& homeFolder) {
    std::optional<std::string> folder;
    std::istringstream lines{std::string(userDirs)};
    for (std::string line; std::getline(lines, line);) {
        std::string_view text = trimmed(line);
        if (!text.starts_with(DesktopSetting)) continue;
        // An unusable value is skipped, so an earlier good setting stays in force.
        if (auto found = quotedFolder(text.substr(DesktopSetting.size()), homeFolder)) folder = found;
    }
    return folder;
}

std::string desktopFolder() {
    std::string userDirs = fileText(xdgFolder("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
    if (auto folder = desktopFromUserDirs(userDirs, home())) return *folder;
    std::string fromEnvironment = environment("XDG_DESKTOP_DIR");
    return fromEnvironment.empty() ? home() + "/Desktop" : fromEnvironment;
}

std::string programGroupFolder() {
    return xdgFolder("XDG_DATA_HOME", ".local/share") + "/applications/" + ProgramGroupName;
}

}  // namespace uninstaller
