/*
 * Runs parlomat as a child process on an Xvfb display of its own and lets a test watch it from
 * outside. The constructor prepares the folder, and launch() forks the program with an environment
 * that points its registry, journal and audio output into that folder. Keys and clicks go in
 * through xdotool; what was spoken comes back by reading the journal file again and again until a
 * deadline. The destructor first kills the programs, then asks the speech server to quit through
 * the registry, while the folder still exists.
 */
#include "tests/support/program_run.h"

#include "tests/support/speech_journal.h"

#include "common/speech_channel.h"
#include "tests/support/voxhost_process.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono;

namespace testing_support {
namespace {

// While a request is outstanding or under way, the server would overwrite a quit with its answer.
void waitWhileRequested(milliseconds limit) {
    auto deadline = steady_clock::now() + limit;
    for (;;) {
        auto value = channelString(std::string(channel::Status));
        // The first byte of the status is its code; a missing or empty value counts as 0. The cast
        // keeps codes above 127 from turning negative and missing the comparisons below.
        int code = value && !value->empty() ? static_cast<unsigned char>((*value)[0]) : 0;
        bool requested = code == channel::StatusBusy || code == channel::StatusSay || code == channel::StatusSayWide ||
                         code == channel::StatusSayToEnd || code == channel::StatusSayWideToEnd ||
                         code == channel::StatusSpeakToFile;
        // Running out of time looks the same to the caller as a finished request; it goes on
        // either way.
        if (!requested || steady_clock::now() > deadline) return;
        std::this_thread::sleep_for(5ms);
    }
}

}  // namespace

ProgramRun::ProgramRun(const ProgramOptions& options)
    : xvfb(options.screenWidth, options.screenHeight), display(xvfb.display), environment(options.environment),
      withoutHome(options.withoutHome), captureTerminal(options.captureTerminal) {
    // `display` is copied from `xvfb`, which is declared before it and so is already constructed.
    if (display.empty()) throw std::runtime_error("Xvfb did not start");
    copyProgramFolder(programFolder(), options.withPracticeFiles);
    // Written after the copy, so that these settings replace any pm.ini the copy brought along.
    if (!options.settings.empty()) std::ofstream(fs::path(programFolder()) / "pm.ini") << options.settings;
    // The user nobody must reach the program folder and write its audio device's file.
    if (withoutHome) {
        fs::permissions(folder.path, fs::perms::all);
        fs::permissions(programFolder(), fs::perms::all);
    }
}

ProgramRun::~ProgramRun() {
    if (program > 0) {
        ::kill(program, SIGKILL);
        ::waitpid(program, nullptr, 0);
    }
    // Only those not yet waited for: a pid already reaped may belong to another process now.
    for (pid_t pid : others) {
        // With WNOHANG, 0 means that the child still runs. A child that has ended is reaped by
        // this very call and gives its pid; one that the caller has waited for gives -1. Neither
        // may be killed.
        if (::waitpid(pid, nullptr, WNOHANG) != 0) continue;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    // The program's speech server, if it still runs, is ended as the program would end it: once
    // its request in hand is answered. It exits at its next poll, before its folder goes.
    ::setenv("PARLOMAT_REGISTRY", (folder.path / "registry").c_str(), 1);
    // The registry calls below run in the test's own process, which is why the variable is set
    // here and unset afterwards. Without the folder both the request and the wait are skipped.
    if (fs::exists(folder.path / "registry")) {
        waitWhileRequested(5s);
        if (auto key = registry::openKey(channel::KeyPath, true))
            registry::writeString(*key, channel::Status, channel::encodeCode(channel::StatusQuit));
        std::this_thread::sleep_for(50ms);
    }
    ::unsetenv("PARLOMAT_REGISTRY");
}

std::string ProgramRun::programFolder() const {
    return (folder.path / "program").string();
}

namespace {

// As root, the user nobody: the password database then names a home that does not exist.
void dropHome() {
    // Has to run after launch() has set its variables, since it takes PARLOMAT_REGISTRY away
    // again.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "PARLOMAT_REGISTRY"}) ::unsetenv(name);
    constexpr uid_t Nobody = 65534;
    // The group goes first: once setuid has given up root, the process may no longer change its
    // group. Without root the user stays as it is.
    if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) ::_exit(125);
}

}  // namespace

void ProgramRun::start() {
    program = launch(programFolder());
}

pid_t ProgramRun::startAnother(const std::string& programFolder) {
    pid_t child = launch(programFolder);
    if (child > 0) others.push_back(child);
    return child;
}

// The child's exit code tells which step failed: 125 giving up root, 126 entering the folder, 127
// starting the program.
pid_t ProgramRun::launch(const std::string& programFolder) {
    std::string registryRoot = (folder.path / "registry").string();
    std::string journalFile = (folder.path / "journal.txt").string();
    std::string deviceFile = (folder.path / "audio.raw").string();
    pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(programFolder.c_str()) != 0) ::_exit(126);
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("PARLOMAT_REGISTRY", registryRoot.c_str(), 1);
        ::setenv("VOXHOST_JOURNAL", journalFile.c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", deviceFile.c_str(), 1);
        // Set after the run's own variables, so a test can override these, the audio driver for
        // instance.
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        // Opened for appending, so programs started one after another in this run add to the same
        // file.
        if (captureTerminal) std::freopen((folder.path / "terminal.txt").c_str(), "a", stderr);
        if (withoutHome) dropHome();
        ::execl("./parlomat", "./parlomat", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

void ProgramRun::key(const std::string& name, const std::string& action) {
    // One xdotool call finds the window, focuses it and sends the key. The search waits for a
    // visible window, so a key may be sent right after start().
    runOnDisplay(xvfb,
                 {"xdotool", "search", "--sync", "--onlyvisible", "--name", "Parlomat", "windowfocus", "--sync", action, name});
}

void ProgramRun::holdKey(const std::string& name, milliseconds duration) {
    // Two separate xdotool runs, so the key is down for at least `duration`, plus the time that
    // the second run takes to find the window.
    key(name, "keydown");
    std::this_thread::sleep_for(duration);
    key(name, "keyup");
}

void ProgramRun::pointerTo(int x, int y) {
    // %1 stands for the first window found, so x and y count from that window's top left corner.
    runOnDisplay(xvfb, {"xdotool", "search", "--sync", "--onlyvisible", "--name", "Parlomat", "mousemove", "--window",
                        "%1", "--sync", std::to_string(x), std::to_string(y)});
}

void ProgramRun::click(int button) {
    // Clicks wherever the pointer stands, so pointerTo() comes first.
    runOnDisplay(xvfb, {"xdotool", "click", std::to_string(button)});
}

// Message boxes are not found by xdotool's search, so the windows come from xwininfo's tree.
void ProgramRun::keyToEveryWindow(const std::string& name) {
    std::istringstream tree(runOnDisplay(xvfb, {"xwininfo", "-root", "-tree"}));
    for (std::string line; std::getline(tree, line);) {
        std::istringstream fields(line);
        std::string id, title;
        // A line such as 0x200001 "Parlomat": ("a" "b") gives the id 0x200001 and the title
        // "Parlomat": with its opening quote, which the test below expects. Headings and windows
        // of other names fail it.
        fields >> id >> title;
        if (id.starts_with("0x") && title.starts_with("\"Parlomat"))
            runOnDisplay(xvfb, {"xdotool", "key", "--window", id, name});
    }
}

std::vector<std::string> ProgramRun::journal() const {
    return journalLines(folder.path / "journal.txt");
}

std::vector<std::string> ProgramRun::waitForJournal(std::size_t count, milliseconds limit) {
    auto deadline = steady_clock::now() + limit;
    auto lines = journal();
    // At the deadline the lines so far are returned, which can be fewer than `count`; the caller
    // has to check.
    while (lines.size() < count && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        lines = journal();
    }
    return lines;
}

std::optional<std::size_t> ProgramRun::waitForLine(std::size_t from, const std::function<bool(const std::string&)>& wanted,
                                                   milliseconds limit) {
    auto deadline = steady_clock::now() + limit;
    // Looks at the journal at least once, even with a limit of 0. Each round begins at `from`
    // again, so `wanted` can see the same line several times and should not count its calls.
    do {
        auto lines = journal();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (wanted(lines[i])) return i;
        std::this_thread::sleep_for(20ms);
    } while (steady_clock::now() < deadline);
    return std::nullopt;
}

bool ProgramRun::waitForSpoken(const std::string& text, milliseconds limit) {
    // Searches from the first line, so a text spoken earlier in the run is found at once; to ask
    // for a new one, use waitForLine() with a later index.
    return waitForLine(0, [&](const std::string& line) { return line.ends_with(text); }, limit).has_value();
}

std::vector<std::string> ProgramRun::terminalLines() const {
    // Without captureTerminal this run makes no such file, and the result is then empty.
    std::ifstream file(folder.path / "terminal.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

Screenshot ProgramRun::screenshot() const {
    return takeScreenshot(xvfb);
}

std::optional<int> ProgramRun::waitForExit(milliseconds limit) {
    return waitForChild(program, limit);
}

}  // namespace testing_support
