// From process start to the full menu on the screen, with the real voxhost under Xvfb at 1920 x 1080,
// the program's resident memory once it shows its menu (and at 3840 x 2160), and its CPU time while
// the menu stands idle. The screen is watched through Xlib: the menu is complete when both the
// title panel's blue at (half width + 25, 350) and the background picture's top-left corner are
// there.

#include "tests/support/program_run.h"
#include "platform/window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono;
using namespace testing_support;

namespace {

constexpr const char* Settings = "0\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr unsigned long TitleBlue = 0x0C2A73;

unsigned long pixelAt(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return value;
}

// The process's user and system time so far, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

long residentKilobytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    return -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The copy of a whole 1920 x 1080 frame to a real window: under Xvfb this is the X server's work.
double presentUnderXvfb() {
    ProgramOptions options;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    ProgramRun server(options);
    ::setenv("DISPLAY", server.display.c_str(), 1);
    window::Options windowOptions;
    windowOptions.caption = "present";
    auto window = window::open(windowOptions);
    if (!window) return -1;
    window::show(*window);
    canvas::Bitmap frame = canvas::makeBitmap(1920, 1080);
    std::vector<double> times;
    for (int i = 0; i < 40; ++i) {
        frame.canvas.brush = {canvas::BrushStyle::Solid, static_cast<canvas::Color>(i * 0x010203)};
        canvas::fillRect(frame, {0, 0, 1920, 1080});
        auto start = steady_clock::now();
        window::present(*window, frame);
        times.push_back(duration<double, std::milli>(steady_clock::now() - start).count());
    }
    return median(times);
}

struct StartUp {
    double toMenuMs = -1;
    double residentMb = -1;
    double idleCpuPercent = -1;  // of one core, over idleSeconds on the menu
};

bool menuShown(Display* display, int cx) {
    return pixelAt(display, cx + 27, 352) == TitleBlue && pixelAt(display, 12, 12) != 0;
}

StartUp startOnce(int width, int height, int idleSeconds) {
    ProgramOptions options;
    options.settings = Settings;
    options.screenWidth = width;
    options.screenHeight = height;
    ProgramRun run(options);
    Display* display = XOpenDisplay(run.display.c_str());
    if (!display) return {};
    int cx = DisplayWidth(display, 0) / 2;
    StartUp result;
    auto start = steady_clock::now();
    run.start();
    while (!menuShown(display, cx) && steady_clock::now() - start < 10s) std::this_thread::sleep_for(1ms);
    result.toMenuMs = duration<double, std::milli>(steady_clock::now() - start).count();
    std::this_thread::sleep_for(1s);
    result.residentMb = residentKilobytes(run.program) / 1024.0;
    if (idleSeconds > 0) {
        double before = cpuSeconds(run.program);
        std::this_thread::sleep_for(seconds(idleSeconds));
        result.idleCpuPercent = 100 * (cpuSeconds(run.program) - before) / idleSeconds;
    }
    XCloseDisplay(display);
    return result;
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

}  // namespace

int main() {
    std::vector<double> toMenu, memory, idle;
    for (int i = 0; i < 9; ++i) {
        StartUp run = startOnce(1920, 1080, i < 3 ? 10 : 0);
        toMenu.push_back(run.toMenuMs);
        memory.push_back(run.residentMb);
        if (run.idleCpuPercent >= 0) idle.push_back(run.idleCpuPercent);
    }
    StartUp large = startOnce(3840, 2160, 0);
    double menu = median(toMenu), rss = median(memory), cpu = median(idle);
    std::printf("process start to the full menu at 1920 x 1080: median %.0f ms, from %.0f to %.0f (n=%zu, goal <= 600 ms: %s)\n",
                menu, *std::min_element(toMenu.begin(), toMenu.end()), *std::max_element(toMenu.begin(), toMenu.end()),
                toMenu.size(), verdict(menu <= 600));
    std::printf("resident memory on the menu at 1920 x 1080: median %.1f MB (goal <= 80 MB: %s)\n", rss, verdict(rss <= 80));
    std::printf("resident memory on the menu at 3840 x 2160: %.1f MB (goal <= 160 MB: %s)\n", large.residentMb,
                verdict(large.residentMb <= 160));
    std::printf("parlomat's CPU on the idle menu: median %.2f %% of a core over 10 s (n=%zu, goal <= 3 %%: %s)\n", cpu,
                idle.size(), verdict(cpu <= 3));
    std::printf("copy of a 1920 x 1080 frame to the window under Xvfb: median %.2f ms\n", presentUnderXvfb());
    return 0;
}
