// Key press to the new cells at a braille display: parlomat on a real X window under Xvfb with a
// private BRLTTY whose Virtual driver the benchmark plays as the display; a key through XTest,
// and the moment the display receives the changed cells. Menu moves (Down and Up) and keys typed
// on an English-English test screen, in both speech profiles with blind mode on.

#include "bench/goals.h"
#include "bench/test_screen.h"
#include "bench/x_probe.h"
#include "tests/support/private_brltty.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>

#include <memory>
#include <thread>
#include <vector>

using namespace std::chrono;
using testing_support::PrivateBrltty;
using testing_support::ProgramOptions;
using testing_support::ProgramRun;

namespace {

constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";
constexpr const char* BlindMenu = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr int Presses = 20;  // keys of each kind, in turn one way and back

struct Program {
    std::unique_ptr<PrivateBrltty> brltty;
    std::unique_ptr<ProgramRun> run;
    Display* probe = nullptr;
};

bool start(Program& program, bool quick) {
    program.brltty = std::make_unique<PrivateBrltty>(40);
    if (!program.brltty->running()) return false;
    ProgramOptions options;
    options.settings = std::string(BlindMenu) + (quick ? "1\r\n" : "0\r\n");
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    options.environment = program.brltty->environment();
    options.environment["SDL_AUDIODRIVER"] = "dummy";
    program.run = std::make_unique<ProgramRun>(options);
    bench::addTestFile(*program.run);
    program.run->start();
    if (!program.run->waitForSpoken(Greeting, 15s)) return false;
    program.brltty->focusWindow(testing_support::parlomatWindow(program.run->xvfb));
    program.probe = XOpenDisplay(program.run->display.c_str());
    return program.probe && program.brltty->waitForText("Help", 5s);
}

// The time from the key to the first cells the display receives after it; -1 when none came.
double keyToCells(Program& program, unsigned long key) {
    std::size_t before = program.brltty->history().size();
    auto pressed = bench::Clock::now();
    bench::pressKey(program.probe, key);
    auto deadline = pressed + 2s;
    while (bench::Clock::now() < deadline) {
        auto changes = program.brltty->history();
        if (changes.size() > before) return duration<double, std::milli>(changes[before].first - pressed).count();
        std::this_thread::sleep_for(200us);
    }
    return -1;
}

void measure(Program& program, unsigned long first, unsigned long second, std::vector<double>& samples) {
    for (int i = 0; i < Presses; ++i) {
        double ms = keyToCells(program, i % 2 == 0 ? first : second);
        if (ms >= 0) samples.push_back(ms);
        std::this_thread::sleep_for(600ms);  // the standard profile's say blocks about 0.3 s
    }
}

void report(const std::string& what, const std::vector<double>& samples) {
    double median = bench::median(samples);
    bool measured = samples.size() * 2 > Presses;
    bench::report(what + ": key press to new braille cells", "<= 20.00 ms", bench::ms(median), measured && median <= 20);
}

}  // namespace

int main() {
    if (!testing_support::brlttyInstalled()) {
        bench::report("BRLTTY with its Virtual driver", "installed", "missing", false);
        return bench::exitCode();
    }
    for (bool quick : {false, true}) {
        std::string profile = quick ? "quick profile" : "standard profile";
        Program program;
        if (!start(program, quick)) {
            bench::report(profile + ": parlomat and BRLTTY started under Xvfb", "started", "did not", false);
            continue;
        }
        std::vector<double> menu, typing;
        measure(program, XK_Down, XK_Up, menu);
        if (!bench::openTestScreen(*program.run) || !program.brltty->waitForText("A young cat", 5s)) {
            bench::report(profile + ": the test screen's line on the display", "shown", "not shown", false);
            continue;
        }
        measure(program, XK_k, XK_BackSpace, typing);
        report(profile + ", menu move", menu);
        report(profile + ", key on a test screen", typing);
        XCloseDisplay(program.probe);
        program.run->key("Escape");
    }
    return bench::exitCode();
}
