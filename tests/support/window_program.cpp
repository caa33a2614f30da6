/*
 * Runs a program on a private X display and drives its window through xdotool. The constructor
 * brings up the display, start() forks the program onto it, and waitForWindow() tells when input
 * can be sent. Input and pictures find the window by its title on each call, so no window id is
 * kept. On destruction the program is killed before the display member goes.
 */
#include "tests/support/window_program.h"

#include "tests/support/voxhost_process.h"

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono;

namespace testing_support {

WindowProgram::WindowProgram(std::string name, int screenWidth, int screenHeight)
    : xvfb(screenWidth, screenHeight), windowName(std::move(name)) {
    // The display member is already complete here, so its destructor still runs when this throws.
    if (xvfb.display.empty()) throw std::runtime_error("Xvfb did not start");
}

WindowProgram::~WindowProgram() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

void WindowProgram::start(const std::string& program, const std::string& workingFolder,
                          const std::map<std::string, std::optional<std::string>>& environment) {
    pid = ::fork();
    if (pid != 0) return;
    if (::chdir(workingFolder.c_str()) != 0) ::_exit(126);
    ::setenv("DISPLAY", xvfb.display.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Applied after the two defaults above, so that the caller's values win over them.
    for (const auto& [name, value] : environment) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

bool WindowProgram::waitForWindow(milliseconds limit) {
    auto deadline = steady_clock::now() + limit;
    do {
        if (!runOnDisplay(xvfb, {"xdotool", "search", "--onlyvisible", "--name", windowName}).empty()) return true;
        std::this_thread::sleep_for(20ms);
    } while (steady_clock::now() < deadline);
    return false;
}

void WindowProgram::key(const std::string& name) {
    // Both --sync options matter: the first waits for the window to exist, the second for it to
    // have the focus, without which the key could go elsewhere.
    runOnDisplay(xvfb, {"xdotool", "search", "--sync", "--onlyvisible", "--name", windowName, "windowfocus", "--sync",
                        "key", name});
}

void WindowProgram::movePointer(int x, int y) {
    // %1 stands for the first window found, and the coordinates count from its corner.
    runOnDisplay(xvfb, {"xdotool", "search", "--sync", "--onlyvisible", "--name", windowName, "mousemove", "--window",
                        "%1", "--sync", std::to_string(x), std::to_string(y)});
}

void WindowProgram::click(int x, int y) {
    movePointer(x, y);
    // This command names no window: the button goes down wherever movePointer() left the pointer.
    runOnDisplay(xvfb, {"xdotool", "click", "1"});
}

// xdotool's "--shell" geometry: X=, Y=, WIDTH=, HEIGHT= lines.
static int geometryValue(const std::string& geometry, const std::string& name) {
    std::size_t at = geometry.find(name + "=");
    return at == std::string::npos ? 0 : std::stoi(geometry.substr(at + name.size() + 1));
}

Screenshot WindowProgram::screenshot() const {
    Screenshot screen = takeScreenshot(xvfb);
    std::string geometry = runOnDisplay(
        xvfb, {"xdotool", "search", "--sync", "--onlyvisible", "--name", windowName, "getwindowgeometry", "--shell"});
    int left = geometryValue(geometry, "X"), top = geometryValue(geometry, "Y");
    // The part beyond the right or bottom edge of the screen is cut off, as it has no pixels: a
    // window 1000 wide at X=100 on a screen 1024 wide gives 924.
    Screenshot window{std::min(geometryValue(geometry, "WIDTH"), screen.width - left),
                      std::min(geometryValue(geometry, "HEIGHT"), screen.height - top), {}};
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) window.pixels.push_back(screen.at(left + x, top + y));
    return window;
}

std::optional<int> WindowProgram::waitForExit(milliseconds limit) {
    return waitForChild(pid, limit);
}

}  // namespace testing_support
