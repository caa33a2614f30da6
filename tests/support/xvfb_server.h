#pragma once
// A private X server for one test: Xvfb on a display number it picks itself, ended with the test.

#include <cstdint>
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

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Whether a program of that name is on the PATH.
bool toolInstalled(const std::string& name);

// Runs an X tool (xdotool, xwd, ...) on the display and returns what it wrote to its output.
std::string runOnDisplay(const XvfbServer& server, const std::vector<std::string>& command);

// The whole screen, read with xwd.
Screenshot takeScreenshot(const XvfbServer& server);

}  // namespace testing_support
