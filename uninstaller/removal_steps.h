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
    Folder,  // delete the folder with everything in it when it exists
    Sound,   // no file: the half-way sound starts
};

struct RemovalStep {
    StepKind kind = StepKind::File;
    std::string path;          // the file or folder
    std::string removingText;  // the status when it exists (and is deleted)
    std::string notFoundText;  // the status when it does not
    bool showsStatus = true;   // the desktop entry's step shows nothing
    int progress = -1;         // the progress bar's value after the step; -1 leaves it
    int pauseMs = 0;           // the pause after the step has been shown
};

// Shortcut names on this platform.
constexpr const char* ProgramEntry = "Parlomat.desktop";
constexpr const char* UninstallerEntry = "uninstaller.desktop";

// The folder with one '/' at its end (an empty folder stays empty).
std::string withSlash(const std::string& folder);

// Steps 1 to 4: the desktop entry, then the program group's two entries and the group itself.
std::vector<RemovalStep> shortcutSteps(const std::string& desktopFolder, const std::string& programGroup);
// The fixed list of files in the installation folder, the half-way sound among them, then the
// import command, the help's pages, the ready practice files that the folder's manifest names and
// the manifest.
std::vector<RemovalStep> installedFileSteps(const std::string& installFolder);

// The names of the installed files in the order they are removed (the second "pm.ini" included).
std::vector<std::string> installedFileNames();

struct StepDone {
    const RemovalStep& step;
    bool found;
    const std::string& status;  // empty for a step that shows none
};

// Carries out each step in order and tells `done` after each. A deletion that fails is not
// noticed, as a found file's status always says "Removing".
void runSteps(const std::vector<RemovalStep>& steps, const std::function<void(const StepDone&)>& done);

}  // namespace uninstaller
