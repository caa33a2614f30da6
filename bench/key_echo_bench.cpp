// Whole-program key echo: parlomat on an English-English test screen in blind mode under Xvfb, in
// both speech profiles, a letter pressed through XTest, and the time until the first loud sample
// of its spoken name is played at the benchmark's own ALSA device (echo_program). In turn with
// it, a private Speech Dispatcher speaks one character into a device of the same kind, timed the
// same way from its request. Keys come 0.6 s apart, and after a pause of 3 s (the audio device has
// gone to rest and opens again).

#include "bench/echo_program.h"
#include "bench/goals.h"
#include "bench/peer_speech.h"
#include "bench/x_probe.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>

#include <memory>
#include <thread>
#include <vector>

using namespace std::chrono;
using namespace testing_support;

namespace {

constexpr int Running = 12;  // keys 0.6 s apart, per side
constexpr int Paused = 5;    // keys after 3 s of silence, per side
struct Side {
    const char* profile;
    bench::EchoProgram program;
    std::vector<double> running, paused;
};

void keep(std::vector<double>& into, double ms) {
    if (ms >= 0) into.push_back(ms);
}

// Each side in turn, 0.6 s apart: the program in each profile, then Speech Dispatcher.
void round(std::vector<Side>& sides, peer_speech::Peer& peer, std::vector<double>& peerMs, int i, bool afterPause) {
    for (Side& side : sides) {
        keep(afterPause ? side.paused : side.running,
             bench::keyToSound(side.program, XK_a + static_cast<unsigned long>(i % 26)));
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
        if (!bench::startOnTestScreen(side.program, side.profile[0] == 'q')) {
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
    }
    return bench::exitCode();
}
