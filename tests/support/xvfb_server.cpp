/*
 * Starts a virtual X server, runs tools on its display and decodes a picture of its screen. The
 * server reports its display number through a pipe; that string then goes to each tool as DISPLAY.
 * runOnDisplay() collects a tool's output through a second pipe, and takeScreenshot() parses such
 * output into pixels.
 */
#include "tests/support/xvfb_server.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {
namespace {

std::vector<char*> argv(const std::vector<std::string>& command) {
    std::vector<char*> args;
    for (const std::string& part : command) args.push_back(const_cast<char*>(part.c_str()));
    // execvp() finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    return args;
}

// Xvfb writes the display number and a newline once it accepts connections.
std::string readDisplayNumber(int fd) {
    // "99" and a newline give ":99". The 10 seconds apply to each character, and a server that
    // exits closes the pipe, which ends the loop early.
    std::string number;
    pollfd wait{fd, POLLIN, 0};
    char c = 0;
    while (::poll(&wait, 1, 10000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n') number += c;
    return number.empty() ? std::string() : ":" + number;
}

std::uint32_t bigEndian32(const std::string& data, std::size_t at) {
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the
    // higher bits. The bytes 00 00 04 00 give 1024.
    auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

}  // namespace

bool toolInstalled(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        // The last folder has no colon after it, so the end of the string serves instead. For
        // "/usr/bin:/bin" start goes 0, 9, 14, and 14 is past the size of 13.
        std::size_t end = std::min(folders.find(':', start), folders.size());
        std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

XvfbServer::XvfbServer(int width, int height) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    // The child inherits the write end under the same number, so the number can be passed as text.
    std::string fd = std::to_string(fds[1]);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        auto args = argv({"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"});
        ::execvp("Xvfb", args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent's write end is closed by now; while it stayed open, a dead server would not show
    // as the end of the pipe.
    if (pid > 0) display = readDisplayNumber(fds[0]);
    ::close(fds[0]);
}

XvfbServer::~XvfbServer() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

std::string runOnDisplay(const XvfbServer& server, const std::vector<std::string>& command) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::close(fds[1]);
        ::setenv("DISPLAY", server.display.c_str(), 1);
        auto args = argv(command);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string output;
    char buffer[65536];
    // Reads to the end before waiting for the child: a picture is larger than a pipe holds, and a
    // tool blocked on writing would never exit.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return output;
}

// xwd's output: a big-endian header, a colour map, then the pixels, blue first.
Screenshot takeScreenshot(const XvfbServer& server) {
    std::string data = runOnDisplay(server, {"xwd", "-root", "-silent"});
    // The last header field read below ends at byte 80, so this size covers them all.
    if (data.size() < 100) throw std::runtime_error("xwd gave no picture");
    std::uint32_t headerSize = bigEndian32(data, 0);
    Screenshot shot;
    shot.width = static_cast<int>(bigEndian32(data, 16));
    shot.height = static_cast<int>(bigEndian32(data, 20));
    std::uint32_t bytesPerPixel = bigEndian32(data, 44) / 8;
    std::uint32_t bytesPerLine = bigEndian32(data, 48);
    std::uint32_t colours = bigEndian32(data, 76);
    // Each colour map entry takes 12 bytes: a header of 107 bytes and 256 colours put the pixels
    // at 3179.
    std::size_t at = headerSize + 12 * colours;
    if (data.size() < at + static_cast<std::size_t>(bytesPerLine) * shot.height)
        throw std::runtime_error("xwd picture is short");
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            // Rows may be padded, so they are stepped by bytesPerLine rather than by width times
            // pixel size.
            std::size_t p = at + static_cast<std::size_t>(y) * bytesPerLine + bytesPerPixel * static_cast<std::size_t>(x);
            auto byte = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(data[p + i])); };
            // The bytes 10 20 30 (hex) become 0x302010.
            shot.pixels[static_cast<std::size_t>(y) * shot.width + x] = byte(2) << 16 | byte(1) << 8 | byte(0);
        }
    return shot;
}

}  // namespace testing_support
