// Whole-program runs on machines that lack something: no audio output, no display.
#include "tests/support/program_run.h"

#include "tests/support/colour_near.h"
#include "tests/support/voxhost_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace std::chrono;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

constexpr const char* SightedSettings = "0\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* NoSoundLine = "parlomat: No sound output was found: speech and sounds are off.";

// The sanitizer's own reports are not the program's words.
std::vector<std::string> programLines(const std::vector<std::string>& lines) {
    std::vector<std::string> own;
    for (const auto& line : lines)
        if (line.starts_with("parlomat") || line.starts_with("ALSA") || line.find("error") != std::string::npos)
            own.push_back(line);
    return own;
}

// Red pixels of the notice near the bottom-right corner, once it is shown.
int noticePixels(ProgramRun& run) {
    auto deadline = steady_clock::now() + 10s;
    int red = 0;
    while (red < 50 && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(200ms);
        Screenshot shot = run.screenshot();
        red = 0;
        for (int y = shot.height - 50; y < shot.height - 5; ++y)
            for (int x = shot.width / 3; x < shot.width; ++x) red += colourNear(shot.at(x, y), 0xFF0000, 60);
    }
    return red;
}

// An audio device that cannot be opened: ALSA, asked for a card that is not there.
TEST(Environment, WithoutSoundOutputTheScreenAndOneTerminalLineSaySo) {
    ProgramOptions options;
    options.settings = SightedSettings;
    options.environment = {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "hw:ParlomatNoSuchCard"}};
    options.captureTerminal = true;
    ProgramRun run(options);
    run.start();
    EXPECT_GE(noticePixels(run), 50);
    EXPECT_EQ(programLines(run.terminalLines()), std::vector<std::string>{NoSoundLine});
    EXPECT_FALSE(fs::exists(run.folder.path / "journal.txt")) << "no speech server is started";
    run.key("Escape");  // the program still works: Escape in the sighted menu ends it
    EXPECT_EQ(run.waitForExit(10s), 1);
    EXPECT_EQ(programLines(run.terminalLines()), std::vector<std::string>{NoSoundLine});
}

// Over a remote shell without a display: one line, and the program ends at once with code 1.
TEST(Environment, WithoutADisplayOneLineAndExitCodeOne) {
    TempFolder folder;
    copyProgramFolder(folder.path / "program");
    fs::path terminal = folder.path / "terminal.txt";
    pid_t child = ::fork();
    if (child == 0) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(name);
        ::setenv("PARLOMAT_REGISTRY", (folder.path / "registry").c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (::chdir((folder.path / "program").c_str()) != 0) ::_exit(126);
        int fd = ::open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::execl("./parlomat", "./parlomat", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    EXPECT_EQ(waitForChild(child, 20s), 1);
    std::ifstream file(terminal);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    EXPECT_EQ(programLines(lines),
              std::vector<std::string>{"parlomat: no display was found to show the window on (is DISPLAY set?)"});
    EXPECT_FALSE(fs::exists(folder.path / "registry" / "Software" / "voxhost" / "STATUS.sz"))
        << "nothing is started without a window";
}

}  // namespace
