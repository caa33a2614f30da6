#pragma once
// A whole-program run: the program folder copied to a temporary folder, a registry root of its
// own, its own Xvfb display, parlomat started there with the real voxhost, keys sent with xdotool,
// the requests that reached the speech server read from its journal, screenshots taken with xwd.
// Each run owns its display, registry and folder, so runs in parallel never meet.

#include "tests/support/temp_registry.h"
#include "tests/support/xvfb_server.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

struct ProgramOptions {
    std::string settings;               // contents of pm.ini for the program folder; none: a first run
    std::map<std::string, std::string> environment;  // for the program, such as its locale
    int screenWidth = 1280;
    int screenHeight = 1024;
    // No HOME, XDG_CONFIG_HOME or PARLOMAT_REGISTRY, so the registry root comes from the password
    // database; as root the program then runs as the user nobody, whose home does not exist,
    // so that no run writes into the tester's own home.
    bool withoutHome = false;
    bool withPracticeFiles = false;  // the ready practice files of the build in the program folder
    bool captureTerminal = false;    // the program's stderr goes to terminal.txt instead of the test's
};

struct ProgramRun {
    TempFolder folder;                  // program/, registry/, journal.txt, the audio device's file
    XvfbServer xvfb;
    std::string display;
    pid_t program = -1;
    std::vector<pid_t> others;
    std::map<std::string, std::string> environment;
    bool withoutHome = false;
    bool withPracticeFiles = false;  // the ready practice files of the build in the program folder
    bool captureTerminal = false;

    explicit ProgramRun(const ProgramOptions& options = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    std::string programFolder() const;
    void start();                       // starts parlomat in the program folder
    // Another parlomat in `folder`, on this run's display, registry and journal; the caller
    // waits for it (waitForChild) or it is killed when the run ends.
    pid_t startAnother(const std::string& folder);
    // xdotool key names: "Down", "Return", "Escape", "F1", "Left", "Prior", "Next", ...; the
    // action "key" presses and releases, "keydown" and "keyup" do one half.
    void key(const std::string& name, const std::string& action = "key");
    // Holds the key down that long, so that the X server repeats it, then releases it.
    void holdKey(const std::string& name, std::chrono::milliseconds duration);
    // The pointer moved to (x, y) of the program's window, and a click of xdotool's button there
    // (1 left, 3 right).
    void pointerTo(int x, int y);
    void click(int button);
    // The key sent straight to every window of the program, message boxes included.
    void keyToEveryWindow(const std::string& name);
    // The texts of the requests that reached voxhost, in order ("131 1 Help ").
    std::vector<std::string> journal() const;
    // Waits until the journal holds `count` lines at least; returns them.
    std::vector<std::string> waitForJournal(std::size_t count, std::chrono::milliseconds limit);
    // Waits until a journal line ends with the text.
    bool waitForSpoken(const std::string& text, std::chrono::milliseconds limit);
    // Waits until a line at index `from` or later is one that is wanted; its index.
    std::optional<std::size_t> waitForLine(std::size_t from, const std::function<bool(const std::string&)>& wanted,
                                           std::chrono::milliseconds limit);
    Screenshot screenshot() const;
    // What the program wrote to its terminal (with captureTerminal), line by line.
    std::vector<std::string> terminalLines() const;
    std::optional<int> waitForExit(std::chrono::milliseconds limit);

private:
    pid_t launch(const std::string& programFolder);
};

}  // namespace testing_support
