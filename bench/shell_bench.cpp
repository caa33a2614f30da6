// What the main menu costs at 1920 x 1080, on a real X window under Xvfb and on a headless window:
// PaintScreen (drawing and showing it), one frame of the title animation, one second's timer tick;
// and fitting a 255-character text. The form is started for real, with the real voxhost, in a
// program folder and registry root of its own.

#include "parlomat/shell/main_menu.h"
#include "parlomat/shell/timers.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/xvfb_server.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr const char* Settings = "0\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
enum WindowKind { Headless = 0, X11 = 1 };

// One form at a time: the runs share the process's environment (registry root, display).
testing_support::ShellRun& run(int kind) {
    static std::unique_ptr<testing_support::XvfbServer> xvfb;
    static std::unique_ptr<testing_support::ShellRun> current;
    static int currentKind = -1;
    if (kind == currentKind) return *current;
    current.reset();
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (kind == X11 && !xvfb) {
        xvfb = std::make_unique<testing_support::XvfbServer>(1920, 1080);
        ::setenv("DISPLAY", xvfb->display.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    current = std::make_unique<testing_support::ShellRun>(Settings, 1920, 1080, true, kind == X11);
    currentKind = kind;
    return *current;
}

void label(benchmark::State& state) {
    state.SetLabel(state.range(0) == X11 ? "X11 window under Xvfb" : "headless window");
}

// Each paint shows a change, as after a key: the highlight moves between two entries.
void BM_PaintScreenOfTheMenu(benchmark::State& state) {
    auto& form = *run(static_cast<int>(state.range(0))).form;
    for (auto _ : state) {
        form.ScreenMode = form.ScreenMode == ui::ModeEnglishEnglish ? ui::ModeNativeEnglish : ui::ModeEnglishEnglish;
        ui::PaintScreen(form);
    }
    label(state);
}
BENCHMARK(BM_PaintScreenOfTheMenu)->Arg(Headless)->Arg(X11)->Unit(benchmark::kMillisecond);

void BM_DrawTitle(benchmark::State& state) {
    auto& form = *run(static_cast<int>(state.range(0))).form;
    for (auto _ : state) {
        form.TitleTick += 2;
        shell::DrawTitle(form);
    }
    label(state);
}
BENCHMARK(BM_DrawTitle)->Arg(Headless)->Arg(X11)->Unit(benchmark::kMillisecond);

void BM_Timer1TickOnTheMenu(benchmark::State& state) {
    auto& form = *run(static_cast<int>(state.range(0))).form;
    for (auto _ : state) shell::Timer1Timer(form);
    label(state);
}
BENCHMARK(BM_Timer1TickOnTheMenu)->Arg(Headless)->Arg(X11)->Unit(benchmark::kMillisecond);

// Drawing alone, without showing: what the painter itself costs.
void BM_MenuIntoBackBuffer(benchmark::State& state) {
    auto& form = *run(Headless).form;
    for (auto _ : state) {
        shell::PaintMainMenu(form);
        benchmark::DoNotOptimize(canvas::pixel(form.BackBuffer, 10, 10));
    }
}
BENCHMARK(BM_MenuIntoBackBuffer)->Unit(benchmark::kMillisecond);

std::string longText() {
    std::string text;
    while (text.size() < 255) text += "vocabulary ";
    return text.substr(0, 255);
}

// The same answer as shortening the text one character at a time, checked once.
template <typename Text>
bool agreesWithShortening(canvas::Bitmap& bitmap, const Text& text, int width, int fit) {
    std::size_t prefix = text.size();
    while (prefix > 0 && canvas::textWidth(bitmap, std::basic_string_view<typename Text::value_type>(text).substr(0, prefix)) > width) --prefix;
    return fit == (prefix == text.size() ? 0 : static_cast<int>(prefix) + 1);
}

void BM_FitChars255(benchmark::State& state) {
    auto& bitmap = run(Headless).form->BackBuffer;
    ui::useFont(bitmap, "times new roman", 32);
    std::string text = longText();
    int fit = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fit = ui::FitChars(bitmap, text, 900));
    state.counters["agrees"] = agreesWithShortening(bitmap, text, 900, fit);
}
BENCHMARK(BM_FitChars255)->Unit(benchmark::kMillisecond);

void BM_FitCharsWide255(benchmark::State& state) {
    auto& bitmap = run(Headless).form->StripBitmap;
    ui::useFont(bitmap, "times new roman", 32);
    std::u16string text(255, u'ж');
    int fit = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fit = ui::FitCharsWide(bitmap, text, 900));
    state.counters["agrees"] = agreesWithShortening(bitmap, text, 900, fit);
}
BENCHMARK(BM_FitCharsWide255)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
