// The desktop engine against its goals: the whole program under Xvfb speaking through a Speech
// Dispatcher of the bench's own. (1) Key press (XTest) to first sound in the quick profile, press
// by press in turn with a plain Speech Dispatcher client asking the same service for the same:
// a letter typed on a test screen against the client's one character (CHAR), and beside it a move
// on the main menu against the client's same words (SPEAK); all stamped the same way, by the first
// loud sample the service writes into its audio pipe. (2) Process start to the full menu with the
// desktop engine and with the built-in one, in turn. (3) voxhost's idle CPU with the desktop engine.

#include "bench/goals.h"
#include "bench/process_cpu.h"
#include "bench/test_screen.h"
#include "tests/support/program_run.h"
#include "tests/support/speech_dispatcher.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern "C" int XTestFakeKeyEvent(Display* display, unsigned int keycode, int isPress, unsigned long delay);

using namespace std::chrono;
using namespace testing_support;

namespace {

using bench::cpuSeconds;

using Clock = steady_clock;
constexpr int Presses = 20;
constexpr const char* BlindMenu = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n1\r\n";
constexpr unsigned long TitleBlue = 0x0C2A73;

double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msBetween(Clock::time_point from, Clock::time_point to) {
    return duration<double, std::milli>(to - from).count();
}

// From `at` to the first stretch of the service's sound written after `since`, waited for.
double soundAfter(const PrivateSpeechDispatcher& service, PrivateSpeechDispatcher::Position since, Clock::time_point at) {
    auto heard = service.waitForSoundAfter(since, 2s);
    return heard ? msBetween(at, heard->heard) : -1;
}

// A plain client of the service: one SSIP command and its whole reply.
bool command(int fd, const std::string& text) {
    std::string line = text + "\r\n";
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return false;
    std::string reply;
    for (char c; ::read(fd, &c, 1) == 1;) {
        reply += c;
        if (c != '\n') continue;
        if (reply.size() > 3 && reply[3] == ' ') return reply[0] == '2';
        reply.clear();
    }
    return false;
}

// SSIP's SPEAK: the command, then the text ended by a line of one dot.
bool speakWords(int fd, const std::string& words) {
    return command(fd, "SPEAK") && command(fd, words + "\r\n.");
}

int plainClient(const PrivateSpeechDispatcher& service) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", service.socketPath().c_str());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        !command(fd, "SET SELF CLIENT_NAME root:parlomat_bench:plain") || !command(fd, "SET SELF OUTPUT_MODULE espeak-ng")) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void press(Display* display, KeySym key) {
    KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, 1, 0);
    XTestFakeKeyEvent(display, code, 0, 0);
    XFlush(display);
}

// voxhost, the program's child.
pid_t voxhostOf(pid_t program) {
    std::ifstream in("/proc/" + std::to_string(program) + "/task/" + std::to_string(program) + "/children");
    for (pid_t child; in >> child;) {
        std::ifstream name("/proc/" + std::to_string(child) + "/comm");
        std::string comm;
        if (name >> comm && comm == "voxhost") return child;
    }
    return -1;
}


// The program in blind mode, quick profile, with the engine's line; the desktop's voice list kept
// from an earlier start, as on a user's machine.
std::unique_ptr<ProgramRun> programWith(const PrivateSpeechDispatcher& service, bool desktop, const std::string& kept) {
    ProgramOptions options;
    options.settings = std::string(BlindMenu) + (desktop ? "1\r\n" : "0\r\n");
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    auto run = std::make_unique<ProgramRun>(options);
    run->environment["SPEECHD_ADDRESS"] = service.address();
    run->environment["SPEECHD_CMD"] = "/bin/false";
    run->environment["SDL_AUDIODRIVER"] = "dummy";
    if (!kept.empty()) {
        std::filesystem::create_directories(run->folder.path / "registry/Software/voxhost");
        std::ofstream(run->folder.path / "registry/Software/voxhost/desktop_voices.sz", std::ios::binary) << kept;
    }
    return run;
}

double startToMenu(ProgramRun& run) {
    Display* display = XOpenDisplay(run.display.c_str());
    if (!display) return -1;
    int cx = DisplayWidth(display, 0) / 2;
    auto pixel = [display](int x, int y) {
        XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
        unsigned long value = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
        if (image) XDestroyImage(image);
        return value;
    };
    auto start = Clock::now();
    run.start();
    while (!(pixel(cx + 27, 352) == TitleBlue && pixel(12, 12) != 0) && Clock::now() - start < 10s)
        std::this_thread::sleep_for(1ms);
    double ms = msBetween(start, Clock::now());
    XCloseDisplay(display);
    return ms;
}

// Key press and plain request in turn, each after the service has fallen quiet.
struct Echo {
    std::vector<double> program, peer;
};

template <typename Press, typename Ask>
void measure(Echo& echo, const PrivateSpeechDispatcher& service, Press pressKey, Ask ask) {
    service.waitForQuiet(3s);
    std::this_thread::sleep_for(200ms);
    auto since = service.written();
    auto at = Clock::now();
    pressKey();
    if (double ms = soundAfter(service, since, at); ms >= 0) echo.program.push_back(ms);
    service.waitForQuiet(3s);
    std::this_thread::sleep_for(200ms);
    since = service.written();
    at = Clock::now();
    ask();
    if (double ms = soundAfter(service, since, at); ms >= 0) echo.peer.push_back(ms);
}

void printEcho(const char* pressed, const char* asked, const Echo& echo) {
    std::printf("desktop engine, quick profile, %s: key press to first sound  median %7.2f ms (%zu of %d heard)\n",
                pressed, median(echo.program), echo.program.size(), Presses);
    std::printf("plain Speech Dispatcher client, %s:  median %7.2f ms (%zu of %d heard)\n", asked,
                median(echo.peer), echo.peer.size(), Presses);
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string line;
    std::getline(in, line);
    return line + "\n";
}

}  // namespace

int main() {
    std::string load = loadAverage();
    PrivateSpeechDispatcher service;
    if (service.pid <= 0) {
        bench::report("Speech Dispatcher is there to compare with", "installed and speaking", "not", false);
        return bench::exitCode();
    }
    // The desktop's voice list of a first start, kept for the starts measured.
    std::string kept;
    {
        auto warm = programWith(service, true, "");
        warm->start();
        warm->waitForSpoken("Main menu, press enter or function one for help. ", 30s);
        kept = fileContents(warm->folder.path / "registry/Software/voxhost/desktop_voices.sz");
        warm->key("Escape");
    }
    std::vector<double> desktopStart, builtInStart;
    for (int i = 0; i < 5; ++i)
        for (bool desktop : {true, false}) {
            auto run = programWith(service, desktop, kept);
            (desktop ? desktopStart : builtInStart).push_back(startToMenu(*run));
            run->waitForSpoken("Main menu, press enter or function one for help. ", 10s);
        }

    auto run = programWith(service, true, kept);
    bench::addTestFile(*run);
    run->start();
    run->waitForSpoken("Main menu, press enter or function one for help. ", 15s);
    runOnDisplay(run->xvfb, {"xdotool", "search", "--sync", "--name", "Parlomat", "windowfocus", "--sync"});
    Display* display = XOpenDisplay(run->display.c_str());
    int plain = plainClient(service);
    if (!display || plain < 0) {
        bench::report("the display and a plain Speech Dispatcher client", "open", "not", false);
        return bench::exitCode();
    }
    command(plain, "CHAR x");  // the module warms up
    std::this_thread::sleep_for(1s);
    Echo moves, letters;
    for (int i = 0; i < Presses; ++i) {
        bool down = i % 2 == 0;
        measure(moves, service, [&] { press(display, down ? XK_Down : XK_Up); },
                [&] { speakWords(plain, down ? "English English " : "Help "); });
    }
    if (!bench::openTestScreen(*run)) {
        bench::report("parlomat on its test screen", "started", "did not", false);
        return bench::exitCode();
    }
    for (int i = 0; i < Presses; ++i) {
        char letter = static_cast<char>('a' + i % 26);
        measure(letters, service, [&] { press(display, XK_a + static_cast<KeySym>(i % 26)); },
                [&] { command(plain, std::string("CHAR ") + letter); });
    }
    pid_t voxhost = voxhostOf(run->program);
    double before = cpuSeconds(voxhost);
    std::this_thread::sleep_for(30s);
    double idle = 100 * (cpuSeconds(voxhost) - before) / 30;
    XCloseDisplay(display);
    ::close(plain);
    run->key("Escape");

    std::printf("load average before: %s", load.c_str());
    double ours = median(letters.program), theirs = median(letters.peer);
    printEcho("a letter typed on the test screen", "the same character (CHAR)", letters);
    bench::report("desktop engine: a typed letter against Speech Dispatcher's CHAR", "<= 1.10 x",
                  bench::times(ours / theirs), ours > 0 && theirs > 0 && ours <= 1.1 * theirs);
    printEcho("a move on the main menu", "the same words (SPEAK)", moves);
    bench::note("desktop engine: a menu move against the same words (SPEAK)",
                bench::times(median(moves.program) / median(moves.peer)));
    double d = median(desktopStart), b = median(builtInStart);
    bench::report("start to the full menu, desktop engine less built-in", "<= 100 ms", bench::ms(d - b), d - b <= 100);
    bench::report("voxhost idle CPU with the desktop engine over 30 s", "< 0.20 %", bench::percent(idle),
                  idle >= 0 && idle < 0.2);
    std::printf("load average after: %s", loadAverage().c_str());
    return bench::exitCode();
}
