// Whole-program key echo: parlomat on an English-English test screen in blind mode under Xvfb, in
// both speech profiles, a letter pressed through XTest, and the time until the first loud sample
// of its spoken name is handed to the audio device (voxhost notes it, VOXHOST_SOUND_LOG). In turn
// with it, a private Speech Dispatcher speaks one character; its first loud sample is stamped at
// the benchmark's own ALSA device (alsa_sink), from its request. Keys come 0.6 s apart, and after
// a pause of 3 s (the audio device has gone to rest and opens again).
//
// voxhost is not given the benchmark's ALSA device: that device takes samples as fast as they
// come, and SDL then feeds it without pause, a core for each voxhost, which slows every figure of
// the run (Speech Dispatcher's among them) several times over.

#include "bench/goals.h"
#include "bench/peer_speech.h"
#include "bench/test_screen.h"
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

constexpr int Running = 12;  // keys 0.6 s apart, per side
constexpr int Paused = 5;    // keys after 3 s of silence, per side
constexpr const char* BlindMenu = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";

struct Side {
    const char* profile;
    std::unique_ptr<ProgramRun> run;
    Display* display = nullptr;
    std::vector<double> running, paused;
};

void keep(std::vector<double>& into, double ms) {
    if (ms >= 0) into.push_back(ms);
}

bool start(Side& side) {
    ProgramOptions options;
    options.settings = std::string(BlindMenu) + (side.profile[0] == 'q' ? "1\r\n" : "0\r\n");
    side.run = std::make_unique<ProgramRun>(options);
    ProgramRun& run = *side.run;
    run.environment["SDL_AUDIODRIVER"] = "dummy";
    run.environment["VOXHOST_SOUND_LOG"] = (run.folder.path / "sounds.txt").string();
    bench::addTestFile(run);
    run.start();
    if (!run.waitForSpoken(Greeting, 15s)) return false;
    runOnDisplay(run.xvfb, {"xdotool", "search", "--sync", "--name", "Parlomat", "windowfocus", "--sync"});
    side.display = XOpenDisplay(run.display.c_str());
    return side.display && bench::openTestScreen(run);
}

// voxhost notes an utterance's first sound when it next wakes: read after the key's 0.6 s.
double ownStampAfter(const Side& side, bench::Clock::time_point pressed) {
    std::ifstream in(side.run->folder.path / "sounds.txt");
    for (long long ns; in >> ns;)
        if (auto at = bench::Clock::time_point(nanoseconds(ns)); at > pressed)
            return duration<double, std::milli>(at - pressed).count();
    return -1;
}

double keyToSound(Side& side, unsigned long key) {
    auto pressed = bench::Clock::now();
    bench::pressKey(side.display, key);
    std::this_thread::sleep_for(600ms);
    return ownStampAfter(side, pressed);
}

// Each side in turn, 0.6 s apart: the program in each profile, then Speech Dispatcher.
void round(std::vector<Side>& sides, peer_speech::Peer& peer, std::vector<double>& peerMs, int i, bool afterPause) {
    for (Side& side : sides) {
        keep(afterPause ? side.paused : side.running, keyToSound(side, XK_a + static_cast<unsigned long>(i % 26)));
    }
    keep(peerMs, peer_speech::echo(peer, static_cast<char>('a' + i % 26)));
    std::this_thread::sleep_for(600ms);
}

void reportAgainst(const std::string& what, const std::vector<double>& ms, const std::vector<double>& peer, int keys,
                   bool withGoal) {
    double program = bench::median(ms), desktop = bench::median(peer);
    bench::note(what + ": key press to first sound (" + std::to_string(ms.size()) + " of " + std::to_string(keys) +
                    " heard)",
                bench::ms(program));
    bool heard = static_cast<int>(ms.size()) * 2 > keys && !peer.empty();
    if (withGoal) bench::report(what + ": against Speech Dispatcher", "<= 0.80 x", bench::times(program / desktop),
                                heard && program <= 0.8 * desktop);
    else bench::note(what + ": against Speech Dispatcher", bench::times(program / desktop));
}

}  // namespace

int main() {
    auto peer = peer_speech::start();
    if (!peer) {
        bench::report("Speech Dispatcher is there to compare with", "installed and speaking", "not", false);
        return bench::exitCode();
    }
    std::vector<Side> sides(2);
    sides[0].profile = "standard";
    sides[1].profile = "quick";
    for (Side& side : sides)
        if (!start(side)) {
            bench::report(std::string(side.profile) + ": parlomat on its test screen", "started", "did not", false);
            return bench::exitCode();
        }
    std::vector<double> peerRunning, peerPaused;
    for (int i = 0; i < Running; ++i) round(sides, *peer, peerRunning, i, false);
    for (int i = 0; i < Paused; ++i) {
        std::this_thread::sleep_for(3200ms);
        round(sides, *peer, peerPaused, Running + i, true);
    }
    bench::note("Speech Dispatcher: request to first sound, keys 0.6 s apart", bench::ms(bench::median(peerRunning)));
    bench::note("Speech Dispatcher: request to first sound, after 3 s", bench::ms(bench::median(peerPaused)));
    for (Side& side : sides) {
        bool quick = side.profile[0] == 'q';
        std::string profile = std::string(side.profile) + " profile";
        reportAgainst(profile + ", keys 0.6 s apart", side.running, peerRunning, Running, quick);
        reportAgainst(profile + ", the first key after 3 s", side.paused, peerPaused, Paused, quick);
        XCloseDisplay(side.display);
    }
    return bench::exitCode();
}
