#pragma once
// A private X server for one test: Xvfb on a display number it picks itself, ended with the test.

#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

struct XvfbServer {
    pid_t pid = -1;
    std::string display;  // ":N", empty when Xvfb could not be started
    explicit XvfbServer(int width = 1280, int height = 1024);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
};

// Whether a program of that name is on the PATH.
bool toolInstalled(const std::string& name);

// Runs an X tool (xdotool, xwd, ...) on the display and returns what it wrote to its output.
std::string runOnDisplay(const XvfbServer& server, const std::vector<std::string>& command);

}  // namespace testing_support
