/*
 * Starts the program with its sound going into two ALSA pipes, brings it to a test screen, then
 * times single keys up to the first loud sample on the voice's pipe.
 */
#include "bench/echo_program.h"

#include "bench/test_screen.h"

#include <thread>

using namespace std::chrono;
using namespace testing_support;

namespace bench {
namespace {

constexpr const char* BlindMenu = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";

}  // namespace

EchoProgram::~EchoProgram() {
    if (display) XCloseDisplay(display);
}

bool startOnTestScreen(EchoProgram& program, bool quick) {
    ProgramOptions options;
    options.settings = std::string(BlindMenu) + (quick ? "1\r\n" : "0\r\n");
    program.run = std::make_unique<ProgramRun>(options);
    ProgramRun& run = *program.run;
    // Both devices go into the folder that becomes HOME below, before the program starts; only
    // "voice" is ever armed, so sounds on the default device are not timed.
    program.voice = std::make_unique<AlsaSink>(run.folder.path, "voice");
    program.sounds = std::make_unique<AlsaSink>(run.folder.path);
    run.environment["SDL_AUDIODRIVER"] = "alsa";
    run.environment["HOME"] = run.folder.path.string();
    run.environment["VOXHOST_AUDIODEV"] = "voice";
    addTestFile(run);
    run.start();
    if (!run.waitForSpoken(Greeting, 15s)) return false;
    runOnDisplay(run.xvfb, {"xdotool", "search", "--sync", "--name", "Parlomat", "windowfocus", "--sync"});
    program.display = XOpenDisplay(run.display.c_str());
    return program.display && openTestScreen(run);
}

double keyToSound(EchoProgram& program, unsigned long keysym) {
    // An unarmed sink counts as having heard, so without this heardAfter would return at once with
    // an earlier sound's time.
    program.voice->arm();
    auto pressed = Clock::now();
    pressKey(program.display, keysym);
    double ms = program.voice->heardAfter(pressed, 600ms);
    // Keeps presses at least 600 ms apart: a sound found after 40 ms leaves about 560 to sleep.
    std::this_thread::sleep_for(pressed + 600ms - Clock::now());
    return ms;
}

}  // namespace bench
