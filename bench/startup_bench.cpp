// From process start to the full menu on the screen, with the real voxhost under Xvfb at 1920 x 1080,
// in both speech profiles in turn, the program's resident memory once it shows its menu (and at
// 3840 x 2160), and its CPU time while the menu stands idle with its title moving. The screen is watched through Xlib: the menu is complete when both the
// title panel's blue at (half width + 25, 350) and the background picture's top-left corner are
// there.

#include "bench/process_cpu.h"
#include "bench/goals.h"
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

using bench::cpuSeconds;

// Blind mode on, as a blind user starts it: the greeting is spoken.
constexpr const char* Settings = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr unsigned long TitleBlue = 0x0C2A73;

unsigned long pixelAt(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return value;
}

long residentKilobytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    return -1;
}

using bench::median;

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

StartUp startOnce(int width, int height, int idleSeconds, const char* profileLine = "0\r\n") {
    ProgramOptions options;
    options.settings = std::string(Settings) + profileLine;
    options.environment["SDL_AUDIODRIVER"] = "dummy";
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

std::string mb(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", value);
    return text;
}

}  // namespace

int main() {
    std::vector<double> standard, quick, memory, idle;
    for (int i = 0; i < 9; ++i) {
        StartUp run = startOnce(1920, 1080, i < 3 ? 10 : 0, "0\r\n");
        standard.push_back(run.toMenuMs);
        memory.push_back(run.residentMb);
        if (run.idleCpuPercent >= 0) idle.push_back(run.idleCpuPercent);
        quick.push_back(startOnce(1920, 1080, 0, "1\r\n").toMenuMs);
    }
    StartUp large = startOnce(3840, 2160, 0);
    double rss = median(memory), cpu = median(idle);
    bench::report("process start to the full menu, 1920 x 1080, standard profile", "<= 250.00 ms",
                  bench::ms(median(standard)), median(standard) <= 250);
    bench::report("process start to the full menu, 1920 x 1080, quick profile", "<= 200.00 ms",
                  bench::ms(median(quick)), median(quick) <= 200);
    bench::report("resident memory on the menu, 1920 x 1080", "<= 80.0 MB", mb(rss), rss <= 80);
    bench::report("resident memory on the menu, 3840 x 2160", "<= 160.0 MB", mb(large.residentMb),
                  large.residentMb <= 160);
    bench::report("parlomat's CPU on the idle menu, its title moving (10 s)", "<= 1.00 %", bench::percent(cpu), cpu <= 1);
    bench::note("copy of a 1920 x 1080 frame to the window under Xvfb", bench::ms(presentUnderXvfb()));
    return bench::exitCode();
}
