// What a key costs in a running English-English test, with the real voxhost:
// - a typed letter through XTest until its spoken name is heard, on the whole program under Xvfb
//   in the quick profile (echo_program), against a bare `say` of the same name to a voxhost of the
//   benchmark's own, heard at a device of the same kind from its request; the difference is our
//   own work (routing, typing, painting, speaking);
// - Enter on a typed answer at 1920 x 1080, on a headless window and on a real X window under
//   Xvfb: judging it and repainting the verdict, with the voices switched off so that only our own
//   work is timed.

#include "bench/goals.h"
#include "parlomat/testruns/screens/begin_run.h"
#include "parlomat/testruns/screens/run_screen.h"
#include "platform/keymap.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/temp_registry.h"
#include "tests/support/xvfb_server.h"
// Xlib's macros last, after every header that uses their names.
#include "bench/echo_program.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono;

namespace {

constexpr const char* BlindSettings = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";

using bench::median;

template <typename Work>
double msOf(Work work) {
    auto start = steady_clock::now();
    work();
    return duration<double, std::milli>(steady_clock::now() - start).count();
}

void press(testing_support::ShellRun& run, int key) {
    window::injectKeyDown(*run.window, key);
    window::processEvents(*run.window, run.handlers);
}

void beginTest(ui::TForm1& form) {
    testfiles::ResetTestFile(form.TestFile);
    form.TestFile.RecordCount = 1;
    form.TestFile.Questions[1] = "A young animal of the cat, kept in many homes and told apart by its small size";
    form.TestFile.Answers[1][1] = "kitten";
    form.run.File = {"Young animals", "/nonexistent/unused.edr", "Young animals", 1};
    form.ScreenMode = ui::ModeEnglishEnglish;
    testruns::BeginRun(form);
}

// Typed letters 0.6 s apart, each from its key press to the first loud sample of its name.
std::vector<double> typedKeysHeard() {
    bench::EchoProgram program;
    std::vector<double> heard;
    if (!bench::startOnTestScreen(program, true)) return heard;
    for (int i = 0; i < 20; ++i)
        if (double ms = bench::keyToSound(program, XK_a + static_cast<unsigned long>(i)); ms >= 0) heard.push_back(ms);
    return heard;
}

// A bare say of each letter's name in the quick profile, from the request to its first loud sample.
std::vector<double> bareSaysHeard() {
    testing_support::TempFolder folder;
    bench::AlsaSink voice(folder.path, "voice");
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", folder.path.c_str(), 1);
    ::setenv("PARLOMAT_REGISTRY", (folder.path / "registry").c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("VOXHOST_AUDIODEV", "voice", 1);
    speech::Speech speech;
    speech.profile = channel::SpeechProfile::Quick;
    speech::startSpeechServer(speech, PARLOMAT_DIST "/voxhost");
    std::vector<double> heard;
    for (int i = 0; speech.available && i < 20; ++i) {
        voice.arm();
        auto asked = steady_clock::now();
        speech::sayEnglish(speech, 1, std::string(1, static_cast<char>('a' + i)));
        if (double ms = voice.heardAfter(asked, 600ms); ms >= 0) heard.push_back(ms);
        std::this_thread::sleep_for(asked + 600ms - steady_clock::now());
    }
    speech::stopSpeechServer(speech);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    return heard;
}

void keyToSpeech() {
    std::vector<double> key = typedKeysHeard(), bare = bareSaysHeard();
    bench::note("whole program, quick profile: a typed key until its name is heard", bench::ms(median(key)));
    bench::note("a bare say of the name until it is heard", bench::ms(median(bare)));
    double overhead = median(key) - median(bare);
    bench::report("whole program: our own work for a typed key", "<= 20.00 ms", bench::ms(overhead),
                  key.size() > 10 && bare.size() > 10 && overhead <= 20);
}

void judgingAndVerdict(testing_support::ShellRun& run, const char* where) {
    auto& form = *run.form;
    form.speech.EnglishVoice1.voiceIndex = -1;
    form.speech.EnglishVoice2.voiceIndex = -1;
    std::vector<double> verdict;
    for (int i = 0; i < 60; ++i) {
        form.run.EntryBuffer = i % 2 ? "kitten." : "kitty";  // right and wrong in turn
        verdict.push_back(msOf([&] { press(run, keymap::VK_RETURN); }));
        form.TestFile.Answered[1] = false;
        press(run, keymap::VK_RETURN);  // the next question
    }
    form.speech.EnglishVoice1.voiceIndex = 0;
    form.speech.EnglishVoice2.voiceIndex = 1;
    std::vector<double> painter;
    press(run, keymap::VK_RETURN);
    for (int i = 0; i < 60; ++i) painter.push_back(msOf([&] { testruns::PaintTestScreen(form); }));
    press(run, keymap::VK_ESCAPE);
    std::string place = where;
    bench::report(place + ": Enter, judging and repainting the verdict", "<= 3.00 ms", bench::ms(median(verdict)),
                  median(verdict) <= 3);
    bench::note(place + ": the verdict's painter alone", bench::ms(median(painter)));
}

void measure(bool onDisplay) {
    const char* where = onDisplay ? "X11 window under Xvfb" : "headless window";
    testing_support::ShellRun run(BlindSettings, 1920, 1080, true, onDisplay);
    if (!run.form->speech.available) return bench::report(std::string(where) + ": voxhost started", "started", "did not", false);
    beginTest(*run.form);
    judgingAndVerdict(run, where);
}

}  // namespace

int main() {
    keyToSpeech();
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    measure(false);
    testing_support::XvfbServer xvfb(1920, 1080);
    if (xvfb.display.empty()) {
        bench::report("Xvfb started", "started", "did not", false);
        return bench::exitCode();
    }
    ::setenv("DISPLAY", xvfb.display.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    measure(true);
    return bench::exitCode();
}
