#include "program_run.h"

#include "voxhost_process.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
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

// Runs a command without a shell and returns what it printed.
std::string capture(const std::vector<std::string>& args, const std::string& display) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    ::waitpid(pid, nullptr, 0);
    return text;
}

std::uint32_t bigEndian32(const std::string& data, std::size_t at) {
    auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

void stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

}  // namespace

ProgramRun::ProgramRun(const ProgramOptions& options) : environment(options.environment) {
    fs::copy(distFolder(), programFolder(), fs::copy_options::recursive);
    if (!options.settings.empty()) std::ofstream(fs::path(programFolder()) / "pm.ini") << options.settings;
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    std::string screen = std::to_string(options.screenWidth) + "x" + std::to_string(options.screenHeight) + "x24";
    std::string log = (folder.path / "xvfb.log").string();
    xvfb = ::fork();
    if (xvfb == 0) {
        ::close(fds[0]);
        int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(logFd, 2);
        std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    display = ":" + number;
}

ProgramRun::~ProgramRun() {
    stop(program);
    // The program's speech server, if it is still running, ends at its next poll.
    ::setenv("PARLOMAT_REGISTRY", (folder.path / "registry").c_str(), 1);
    if (auto key = registry::openKey("\\Software\\voxhost", true)) registry::writeString(*key, "STATUS", "\xC8");
    ::unsetenv("PARLOMAT_REGISTRY");
    stop(xvfb);
}

std::string ProgramRun::programFolder() const {
    return (folder.path / "program").string();
}

void ProgramRun::start() {
    std::string registryRoot = (folder.path / "registry").string();
    std::string journalFile = (folder.path / "journal.txt").string();
    std::string deviceFile = (folder.path / "audio.raw").string();
    program = ::fork();
    if (program == 0) {
        if (::chdir(programFolder().c_str()) != 0) ::_exit(126);
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("PARLOMAT_REGISTRY", registryRoot.c_str(), 1);
        ::setenv("VOXHOST_JOURNAL", journalFile.c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", deviceFile.c_str(), 1);
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        ::execl("./parlomat", "./parlomat", static_cast<char*>(nullptr));
        ::_exit(127);
    }
}

void ProgramRun::key(const std::string& name) {
    capture({"xdotool", "search", "--sync", "--name", "Parlomat", "windowfocus", "--sync", "key", name}, display);
}

// Message boxes are not found by xdotool's search, so the windows come from xwininfo's tree.
void ProgramRun::keyToEveryWindow(const std::string& name) {
    std::istringstream tree(capture({"xwininfo", "-root", "-tree"}, display));
    for (std::string line; std::getline(tree, line);) {
        std::istringstream fields(line);
        std::string id, title;
        fields >> id >> title;
        if (id.starts_with("0x") && title.starts_with("\"Parlomat"))
            capture({"xdotool", "key", "--window", id, name}, display);
    }
}

std::vector<std::string> ProgramRun::journal() const {
    std::ifstream in(folder.path / "journal.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> ProgramRun::waitForJournal(std::size_t count, milliseconds limit) {
    auto deadline = steady_clock::now() + limit;
    auto lines = journal();
    while (lines.size() < count && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        lines = journal();
    }
    return lines;
}

bool ProgramRun::waitForSpoken(const std::string& text, milliseconds limit) {
    auto deadline = steady_clock::now() + limit;
    do {
        for (const auto& line : journal())
            if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0)
                return true;
        std::this_thread::sleep_for(20ms);
    } while (steady_clock::now() < deadline);
    return false;
}

// xwd's output: a big-endian header, a colour map, then the pixels, blue first.
Screenshot ProgramRun::screenshot() const {
    std::string data = capture({"xwd", "-root", "-silent"}, display);
    if (data.size() < 100) throw std::runtime_error("xwd gave no picture");
    std::uint32_t headerSize = bigEndian32(data, 0);
    Screenshot shot;
    shot.width = static_cast<int>(bigEndian32(data, 16));
    shot.height = static_cast<int>(bigEndian32(data, 20));
    std::uint32_t bytesPerPixel = bigEndian32(data, 44) / 8;
    std::uint32_t bytesPerLine = bigEndian32(data, 48);
    std::uint32_t colours = bigEndian32(data, 76);
    std::size_t at = headerSize + 12 * colours;
    if (data.size() < at + static_cast<std::size_t>(bytesPerLine) * shot.height)
        throw std::runtime_error("xwd picture is short");
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            std::size_t p = at + static_cast<std::size_t>(y) * bytesPerLine + bytesPerPixel * static_cast<std::size_t>(x);
            auto byte = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(data[p + i])); };
            shot.pixels[static_cast<std::size_t>(y) * shot.width + x] = byte(2) << 16 | byte(1) << 8 | byte(0);
        }
    return shot;
}

std::optional<int> ProgramRun::waitForExit(milliseconds limit) {
    auto deadline = steady_clock::now() + limit;
    while (steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(program, &status, WNOHANG) == program) {
            program = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(5ms);
    }
    return std::nullopt;
}

}  // namespace testing_support
