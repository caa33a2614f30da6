#pragma once
// Any program of the program folder started on an Xvfb display of its own, with the environment
// given, in the working folder given; real key presses and clicks sent with xdotool to its
// window (found by its title), the screen read back with xwd.

#include "tests/support/xvfb_server.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

namespace testing_support {

struct WindowProgram {
    XvfbServer xvfb;
    std::string windowName;  // a regular expression matched against the window titles
    pid_t pid = -1;

    explicit WindowProgram(std::string windowName, int screenWidth = 1024, int screenHeight = 768);
    ~WindowProgram();  // kills the program if it still runs
    WindowProgram(const WindowProgram&) = delete;
    WindowProgram& operator=(const WindowProgram&) = delete;

    // Starts `program` in `workingFolder`; an environment value of nullopt unsets the variable.
    // DISPLAY is this run's own display and SDL_AUDIODRIVER "dummy" unless given.
    void start(const std::string& program, const std::string& workingFolder,
               const std::map<std::string, std::optional<std::string>>& environment);
    // Waits until the program's window is shown (true) or the limit passes.
    bool waitForWindow(std::chrono::milliseconds limit);
    // xdotool key names: "Return", "space", "Escape", ...
    void key(const std::string& name);
    // The pointer to client pixel (x, y) of the window.
    void movePointer(int x, int y);
    // A click of the left button there.
    void click(int x, int y);
    // The window's client area as the screen shows it.
    Screenshot screenshot() const;
    std::optional<int> waitForExit(std::chrono::milliseconds limit);
};

}  // namespace testing_support
