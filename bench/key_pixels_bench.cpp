// Key press to changed pixels on a real X window under Xvfb at 1920 x 1080, in both speech
// profiles with blind mode on: a key through XTest, and the first rectangle the X server draws
// into parlomat's window (DAMAGE). Beside it, in the same run and in turn with it, a plain Xlib
// client on an Xvfb of its own puts a picture of the same band with one XPutImage when its key
// arrives, timed the same way. Menu moves (Down and Up) and keys typed on an English-English test
// screen (a letter, then Backspace).

#include "bench/goals.h"
#include "bench/x_probe.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>

#include <fstream>
#include <memory>
#include <thread>
#include <vector>

using namespace std::chrono;
using namespace testing_support;

namespace {

constexpr int Presses = 20;
constexpr const char* BlindMenu = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";
// The main menu's title, drawn 50 times a second at (half width + 25, 350).
constexpr XRectangle Title{1920 / 2 + 25, 350, 430, 150};

struct Program {
    const char* profile;
    std::unique_ptr<ProgramRun> run;
    Display* probe = nullptr;
    bench::DamageWatch watch;
};

bool isTitle(const XRectangle& r) {
    return r.x == Title.x && r.y == Title.y && r.width == Title.width && r.height == Title.height;
}

double msBetween(bench::Clock::time_point from, bench::Clock::time_point to) {
    return duration<double, std::milli>(to - from).count();
}

bool start(Program& program) {
    ProgramOptions options;
    options.settings = std::string(BlindMenu) + (program.profile[0] == 'q' ? "1\r\n" : "0\r\n");
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    options.environment["SDL_AUDIODRIVER"] = "dummy";
    program.run = std::make_unique<ProgramRun>(options);
    std::ofstream(program.run->programFolder() + "/Animals.end", std::ios::binary)
        << "Young animals\r\n1\r\nA young cat\r\nkit\r\n\r\n\r\n";
    program.run->start();
    if (!program.run->waitForSpoken(Greeting, 15s)) return false;
    Window window = bench::windowNamed(program.run->display, "Parlomat");
    program.probe = XOpenDisplay(program.run->display.c_str());
    return window && program.probe && bench::watchDrawing(program.watch, program.probe, window);
}

// The time from the key to the first drawing that is not the title's; its band, for the client.
std::optional<bench::Drawn> keyToPixels(Display* display, bench::DamageWatch& watch, unsigned long key, double& ms) {
    bench::forgetDrawing(watch);
    auto pressed = bench::Clock::now();
    bench::pressKey(display, key);
    auto drawn = bench::nextDrawing(watch, 2s, [](const XRectangle& r) { return !isTitle(r); });
    if (drawn) ms = msBetween(pressed, drawn->at);
    return drawn;
}

struct Client {
    bench::PlainClient* client = nullptr;
    Display* probe = nullptr;
    bench::DamageWatch watch;
};

struct Samples {
    std::vector<double> program, client;
};

// One key on the program, then the same band by the plain client.
void turn(Program& program, Client& client, unsigned long key, Samples& samples) {
    double ms = -1;
    auto drawn = keyToPixels(program.probe, program.watch, key, ms);
    if (!drawn) return;
    samples.program.push_back(ms);
    bench::setBand(client.client, drawn->area);
    double clientMs = -1;
    if (keyToPixels(client.probe, client.watch, XK_a, clientMs)) samples.client.push_back(clientMs);
}

void reportRatio(const std::string& what, const Samples& samples) {
    double program = bench::median(samples.program), client = bench::median(samples.client);
    bench::note(what + ": key press to changed pixels", bench::ms(program));
    bench::note(what + ": plain Xlib client, the same band", bench::ms(client));
    bool measured = samples.program.size() * 2 > Presses && !samples.client.empty();
    bench::report(what + ": against the plain Xlib client", "<= 2.00 x", bench::times(program / client),
                  measured && program <= 2 * client);
}

void openTestScreen(Program& program) {
    ProgramRun& run = *program.run;
    run.key("Down");
    run.waitForSpoken("English English ", 5s);
    run.key("Return");
    std::this_thread::sleep_for(1s);
    run.key("Return");
    run.waitForSpoken("A young cat", 5s);
    std::this_thread::sleep_for(500ms);
}

}  // namespace

int main() {
    std::vector<Program> programs(2);
    programs[0].profile = "standard";
    programs[1].profile = "quick";
    for (Program& program : programs)
        if (!start(program)) {
            bench::report(std::string(program.profile) + ": parlomat started under Xvfb", "started", "did not", false);
            return bench::exitCode();
        }
    XvfbServer clientServer(1920, 1080);
    Client client;
    client.client = bench::startPlainClient(clientServer.display);
    client.probe = XOpenDisplay(clientServer.display.c_str());
    if (!client.client || !client.probe || !bench::watchDrawing(client.watch, client.probe, bench::windowOf(client.client))) {
        bench::report("the plain Xlib client under Xvfb", "started", "did not", false);
        return bench::exitCode();
    }
    std::vector<Samples> menu(2), typing(2);
    for (int i = 0; i < Presses; ++i)
        for (std::size_t p = 0; p < programs.size(); ++p) {
            turn(programs[p], client, i % 2 == 0 ? XK_Down : XK_Up, menu[p]);
            std::this_thread::sleep_for(600ms);  // the standard profile's say blocks about 0.3 s
        }
    for (Program& program : programs) openTestScreen(program);
    for (int i = 0; i < Presses; ++i)
        for (std::size_t p = 0; p < programs.size(); ++p) {
            turn(programs[p], client, i % 2 == 0 ? XK_k : XK_BackSpace, typing[p]);
            std::this_thread::sleep_for(600ms);
        }
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::string profile = programs[p].profile;
        reportRatio(profile + " profile, menu move", menu[p]);
        reportRatio(profile + " profile, key on a test screen", typing[p]);
    }
    for (Program& program : programs) {
        XCloseDisplay(program.probe);
        program.run->key("Escape");
    }
    XCloseDisplay(client.probe);
    bench::stopPlainClient(client.client);
    return bench::exitCode();
}
