// What the test screens of the four kinds cost at 1920 x 1080, on a headless window and on a real
// X window under Xvfb: PaintScreen (drawing and showing) while an answer is typed and while a
// wrong one is reviewed, and the painter alone; and switching to the keyboard layout of an
// English-native test's file as its run begins. The form is started for real, with the real
// voxhost, in a program folder and registry root of its own; the voices are off while timing, so
// only our own work is measured.

#include "bench/goals.h"
#include "bench/bench_window.h"
#include "parlomat/options/rules/keyboard_layouts.h"
#include "parlomat/testruns/screens/begin_run.h"
#include "parlomat/testruns/screens/run_screen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr const char* Settings = "0\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
using bench::Headless;
using bench::X11;
constexpr std::uint8_t Russian = 105;

// The voices off: the screens are measured, not the speech that follows them.
testing_support::ShellRun& run(int kind) {
    return bench::formOn(kind, Settings, [](ui::TForm1& form) {
        auto& speech = form.speech;
        speech.EnglishVoice1.voiceIndex = speech.EnglishVoice2.voiceIndex = speech.NativeVoice.voiceIndex = -1;
    });
}

using bench::median;

// A one-record test of the kind, begun, with a long answer half typed.
void beginTest(ui::TForm1& form, int mode) {
    testfiles::ResetTestFile(form.TestFile);
    auto& file = form.TestFile;
    file.RecordCount = 1;
    file.Questions[1] = mode == ui::ModeEnglishEnglish ? "A young animal of the cat, kept in many homes" : "";
    file.NativeQuestions[1] = u"Молодое животное кошки, которое живёт во многих домах";
    file.Answers[1][1] = "kitten of the house cat";
    file.FileCharset = 204;
    file.FileLanguage = Russian;
    form.run.File = {"Young animals", "/nonexistent/unused.ntr", "Young animals", 1};
    form.ScreenMode = mode;
    testruns::BeginRun(form);
    form.run.EntryBuffer = "kitten of the";
    form.run.NativeEntry = u"Котёнок домашней";
}

void reviewing(ui::TForm1& form) {
    form.ScreenStage = ui::StageMistake;
    form.run.ReviewFocus = 2;
    form.run.CorrectCursor = 5;
}

const char* kindName(int mode) {
    static const char* names[] = {"", "English-English", "native-English", "listening", "English-native"};
    return names[mode];
}

// Each paint shows a change, as after a key or a timer tick: the caret blinks.
void BM_PaintScreenOfEachKind(benchmark::State& state) {
    auto& form = *run(static_cast<int>(state.range(1))).form;
    int mode = static_cast<int>(state.range(0));
    beginTest(form, mode);
    if (state.range(2)) reviewing(form);
    std::vector<double> each;
    for (auto _ : state) {
        form.CaretPhase = !form.CaretPhase;
        auto start = std::chrono::steady_clock::now();
        ui::PaintScreen(form);
        each.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = median(each);
    state.SetLabel(std::string(kindName(mode)) + (state.range(2) ? " review" : " typing") +
                   (state.range(1) == X11 ? ", X11 window under Xvfb" : ", headless window"));
    form.ScreenStage = ui::StageMenu;
}
BENCHMARK(BM_PaintScreenOfEachKind)
    ->ArgsProduct({{ui::ModeEnglishEnglish, ui::ModeNativeEnglish, ui::ModeListening, ui::ModeEnglishNative},
                   {Headless, X11},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Drawing alone, without showing.
void BM_TestScreenIntoBackBuffer(benchmark::State& state) {
    auto& form = *run(Headless).form;
    int mode = static_cast<int>(state.range(0));
    beginTest(form, mode);
    reviewing(form);
    for (auto _ : state) {
        testruns::PaintTestScreen(form);
        benchmark::DoNotOptimize(canvas::pixel(form.BackBuffer, 10, 10));
    }
    state.SetLabel(kindName(mode));
    form.ScreenStage = ui::StageMenu;
}
BENCHMARK(BM_TestScreenIntoBackBuffer)
    ->DenseRange(ui::ModeEnglishEnglish, ui::ModeEnglishNative)
    ->Unit(benchmark::kMillisecond);

// From the US layout to the file's Russian one, as an English-native run begins. The very first
// switch, which also builds the layout, is reported beside it.
void BM_SwitchToTheFilesLayout(benchmark::State& state) {
    auto& form = *run(Headless).form;
    const auto& languages = form.options.languages;
    options::ActivateEnglishLayout(form.keyboard);
    auto start = std::chrono::steady_clock::now();
    options::ActivateNativeLayout(form.keyboard, languages, Russian, 0);
    double first = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (auto _ : state) {
        state.PauseTiming();
        options::ActivateEnglishLayout(form.keyboard);
        state.ResumeTiming();
        options::ActivateNativeLayout(form.keyboard, languages, Russian, 0);
    }
    state.counters["first_ms"] = first;
    state.SetLabel(keyboard::activeLayout(form.keyboard));
}
BENCHMARK(BM_SwitchToTheFilesLayout)->Unit(benchmark::kMillisecond);

// The whole start of an English-native run: layout, memo, first paint (voices off).
void BM_BeginEnglishNativeRun(benchmark::State& state) {
    auto& form = *run(Headless).form;
    for (auto _ : state) {
        state.PauseTiming();
        options::ActivateEnglishLayout(form.keyboard);
        state.ResumeTiming();
        beginTest(form, ui::ModeEnglishNative);
    }
    form.ScreenStage = ui::StageMenu;
}
BENCHMARK(BM_BeginEnglishNativeRun)->Unit(benchmark::kMillisecond);

}  // namespace

// Every test screen within one display refresh; a file's layout before its first question.
int main(int argc, char** argv) {
    return bench::runWithGoals(argc, argv, {{"BM_PaintScreenOfEachKind", 16}, {"BM_TestScreenIntoBackBuffer", 8}, {"BM_SwitchToTheFilesLayout", 50}, {"BM_BeginEnglishNativeRun", 50}});
}
