// Whole-program key echo: parlomat on its main menu in blind mode under Xvfb, a real key press
// through XTest, and the time until voxhost hands the first non-silent sample of the echo to its
// audio device (VOXHOST_SOUND_LOG), 20 presses per speech profile. When Speech Dispatcher is
// installed, the same press-to-sound time of the desktop's speech service speaking one character
// with espeak-ng is measured in the same run (peer_speech), and the ratio printed.

#include "bench/peer_speech.h"
#include "tests/support/program_run.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// libXtst, declared here so that no development package is needed.
extern "C" int XTestFakeKeyEvent(Display* display, unsigned int keycode, int isPress, unsigned long delay);

using namespace std::chrono;
using namespace testing_support;

namespace {

constexpr int Presses = 20;
constexpr const char* BlindMenu = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
// The standard profile's fixed waits before a say's first sound: 20 + 20 ms between the writes,
// the server's 10 and 100 ms.
constexpr double StandardSoundWaitsMs = 150;

struct Figures {
    double median = -1, low = -1, high = -1;
    int heard = 0;
};

Figures figuresOf(std::vector<double> ms) {
    Figures f;
    f.heard = static_cast<int>(ms.size());
    if (ms.empty()) return f;
    std::sort(ms.begin(), ms.end());
    f.median = ms[ms.size() / 2];
    f.low = ms.front();
    f.high = ms.back();
    return f;
}

std::vector<steady_clock::time_point> firstSounds(const std::string& log) {
    std::vector<steady_clock::time_point> sounds;
    std::ifstream in(log);
    for (long long ns; in >> ns;) sounds.push_back(steady_clock::time_point(nanoseconds(ns)));
    return sounds;
}

// For each press, the first sound after it and before the next press.
std::vector<double> latencies(const std::vector<steady_clock::time_point>& presses,
                              const std::vector<steady_clock::time_point>& sounds) {
    std::vector<double> ms;
    for (std::size_t i = 0; i < presses.size(); ++i) {
        auto next = i + 1 < presses.size() ? presses[i + 1] : steady_clock::time_point::max();
        auto sound = std::find_if(sounds.begin(), sounds.end(), [&](auto s) { return s > presses[i] && s < next; });
        if (sound != sounds.end()) ms.push_back(duration<double, std::milli>(*sound - presses[i]).count());
    }
    return ms;
}

void press(Display* display, KeySym key) {
    KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, 1, 0);
    XTestFakeKeyEvent(display, code, 0, 0);
    XFlush(display);
}

// Down and Up in turn on the menu: every press moves the highlight and speaks the new item.
Figures programKeyEcho(const char* profileLine) {
    ProgramOptions options;
    options.settings = std::string(BlindMenu) + profileLine;
    ProgramRun run(options);
    std::string log = (run.folder.path / "sounds.txt").string();
    run.environment["VOXHOST_SOUND_LOG"] = log;
    run.environment["SDL_AUDIODRIVER"] = "dummy";
    run.start();
    if (!run.waitForSpoken("Main menu, press enter or function one for help. ", 15s)) return {};
    runOnDisplay(run.xvfb, {"xdotool", "search", "--sync", "--name", "Parlomat", "windowfocus", "--sync"});
    Display* display = XOpenDisplay(run.display.c_str());
    if (!display) return {};
    std::this_thread::sleep_for(500ms);
    std::vector<steady_clock::time_point> presses;
    for (int i = 0; i < Presses; ++i) {
        presses.push_back(steady_clock::now());
        press(display, i % 2 == 0 ? XK_Down : XK_Up);
        std::this_thread::sleep_for(600ms);  // the standard profile blocks about 0.34 s per say
    }
    std::this_thread::sleep_for(500ms);  // voxhost records the last sound when it next wakes
    XCloseDisplay(display);
    run.key("Escape");
    return figuresOf(latencies(presses, firstSounds(log)));
}

void print(const char* what, const Figures& f, const std::string& goal) {
    std::printf("%-46s median %7.2f ms, spread %7.2f .. %7.2f (%d of %d heard)%s\n", what, f.median, f.low,
                f.high, f.heard, Presses, goal.c_str());
}

}  // namespace

int main() {
    Figures peer = figuresOf(peer_speech::keyEcho(Presses));
    Figures standard = programKeyEcho("0\r\n");
    Figures quick = programKeyEcho("1\r\n");
    double standardGoal = StandardSoundWaitsMs + 20;
    print("standard profile: key press to first sound", standard,
          "  goal <= " + std::to_string(static_cast<int>(standardGoal)) + " ms: " +
              (standard.heard > 0 && standard.median <= standardGoal ? "met" : "MISSED"));
    if (peer.heard == 0) {
        print("quick profile: key press to first sound", quick, "");
        std::puts("Speech Dispatcher is not installed or did not speak: no comparison with the desktop's speech.");
        return 0;
    }
    print("quick profile: key press to first sound", quick,
          std::string("  goal <= 1.0 x the desktop's: ") +
              (quick.heard > 0 && quick.median <= peer.median ? "met" : "MISSED"));
    print("desktop speech (Speech Dispatcher, espeak-ng)", peer, "");
    std::printf("quick / desktop: %.2f   standard / desktop: %.2f\n", quick.median / peer.median,
                standard.median / peer.median);
    return 0;
}
