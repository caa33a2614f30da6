#pragma once
// The removal as a list of steps, built from the folders involved, and the run over real files.
// No window here: the caller shows each step's status and progress and makes the pause.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace uninstaller {

enum class StepKind {
    File,    // delete the file when it exists
    Entry,   // delete the desktop entry when it starts the programs of `owner`
    Folder,  // delete the folder when it exists and nothing is left in it
    Sound,   // no file: the half-way sound starts
};

struct RemovalStep {
    StepKind kind = StepKind::File;
    std::string path;          // the file or folder
    std::string removingText;  // the status when it exists (and is deleted)
    std::string notFoundText;  // the status when it does not
    std::string keptText;      // the status when it exists but is not ours to delete
    bool showsStatus = true;   // the desktop entry's step shows nothing
    int progress = -1;         // the progress bar's value after the step; -1 leaves it
    int pauseMs = 0;           // the pause after the step has been shown
    // File: the folder that `path` lies in, reached without passing a link (a link on the way
    // could lead out of it). Entry: the installation folder that the entry must start from.
    std::string owner;
};

// Shortcut names on this platform.
constexpr const char* ProgramEntry = "Parlomat.desktop";
constexpr const char* UninstallerEntry = "uninstaller.desktop";

// The folder with one '/' at its end (an empty folder stays empty).
std::string withSlash(const std::string& folder);

// Steps 1 to 4: the desktop entry, then the program group's two entries and the group itself.
// An entry goes only when it starts the programs of `installFolder` (another installation's
// entries stay), the group only when nothing else is left in it.
std::vector<RemovalStep> shortcutSteps(const std::string& desktopFolder, const std::string& programGroup,
                                       const std::string& installFolder);
// What the installation put into its folder. With an install manifest: its files, then its
// folders when they are empty, deepest first, then the manifest. Without one: the fixed list of
// files, the half-way sound among them, then the import command, the help's pages folder when
// empty, the ready practice files that the practice manifest names and that manifest. Either
// way also the native-language practice files that the program copied and the user has not
// changed since, with the manifest of copies.
std::vector<RemovalStep> installedFileSteps(const std::string& installFolder);

// The names of the installed files in the order they are removed (the second "pm.ini" included).
std::vector<std::string> installedFileNames();

struct StepDone {
    const RemovalStep& step;
    bool found;
    bool kept;                  // found, but not ours to delete (or not empty)
    const std::string& status;  // empty for a step that shows none
};

// Carries out each step in order and tells `done` after each. A deletion that fails is not
// noticed, as a found file's status always says "Removing".
void runSteps(const std::vector<RemovalStep>& steps, const std::function<void(const StepDone&)>& done);

}  // namespace uninstaller
