// From process start to the first painted screen, with the real voxhost under Xvfb, and the
// program's resident memory once it shows its menu. The screen is watched through Xlib: the first
// paint is when the title panel's blue appears at (half width + 25, 350).

#include "tests/support/program_run.h"
#include "platform/window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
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

}  // namespace

int main() {
    std::vector<double> firstPaint, memory;
    for (int i = 0; i < 9; ++i) {
        ProgramOptions options;
        options.settings = Settings;
        ProgramRun run(options);
        Display* display = XOpenDisplay(run.display.c_str());
        if (!display) return 1;
        int cx = DisplayWidth(display, 0) / 2;
        auto start = steady_clock::now();
        run.start();
        while (pixelAt(display, cx + 27, 352) != TitleBlue && steady_clock::now() - start < 10s)
            std::this_thread::sleep_for(1ms);
        firstPaint.push_back(duration<double, std::milli>(steady_clock::now() - start).count());
        std::this_thread::sleep_for(500ms);
        memory.push_back(residentKilobytes(run.program) / 1024.0);
        XCloseDisplay(display);
    }
    double paint = median(firstPaint), rss = median(memory);
    std::printf("process start to first painted screen: median %.0f ms (n=%zu, goal <= 600 ms: %s)\n", paint,
                firstPaint.size(), paint <= 600 ? "met" : "MISSED");
    std::printf("copy of a 1920 x 1080 frame to the window under Xvfb: median %.2f ms\n", presentUnderXvfb());
    std::printf("resident memory after start-up: median %.1f MB (goal <= 80 MB: %s)\n", rss,
                rss <= 80 ? "met" : "MISSED");
    return 0;
}
