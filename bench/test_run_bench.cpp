// What a key costs in a running English-English test at 1920 x 1080, on a headless window and on
// a real X window under Xvfb, with the real voxhost:
// - a typed letter until its spoken name has been taken by the speech server: the whole key
//   (routing, typing, speaking, repainting) against a bare `say` of the same name, whose round
//   trip is the protocol's waits; the difference is our overhead;
// - Enter on a typed answer: judging it and repainting the verdict, with the voices switched off
//   so that only our own work is timed.

#include "bench/goals.h"
#include "parlomat/testruns/screens/begin_run.h"
#include "parlomat/testruns/screens/test_screen.h"
#include "platform/keymap.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/xvfb_server.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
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

void keyToSpeech(testing_support::ShellRun& run, const char* where) {
    auto& form = *run.form;
    std::vector<double> key, bare, overhead;
    for (int i = 0; i < 30; ++i) {
        int letter = 'A' + i % 26;
        if (form.run.EntryBuffer.size() > 40) form.run.EntryBuffer.clear();
        double k = msOf([&] { press(run, letter); });
        std::string name(1, static_cast<char>(letter - 'A' + 'a'));
        double b = msOf([&] { speech::sayEnglish(form.speech, 1, name); });
        key.push_back(k);
        bare.push_back(b);
        overhead.push_back(k - b);
    }
    std::string place = where;
    bench::note(place + ": a typed key until its name is taken by voxhost", bench::ms(median(key)));
    bench::note(place + ": a bare say of the name", bench::ms(median(bare)));
    bench::report(place + ": our own work for a typed key", "<= 20.00 ms", bench::ms(median(overhead)),
                  median(overhead) <= 20);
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
    keyToSpeech(run, where);
    judgingAndVerdict(run, where);
}

}  // namespace

int main() {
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
