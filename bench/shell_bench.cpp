// What the main menu costs at 1920 x 1080: painting it, one second's timer tick, one frame of the
// title animation, and fitting a 255-character text. The form is started for real on a headless
// window, with the real voxhost, in a program folder and registry root of its own.

#include "parlomat/shell/main_menu.h"
#include "parlomat/shell/paint_screen.h"
#include "tests/support/shell_fixture.h"
#include "parlomat/shell/timers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* Settings = "0\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";

testing_support::ShellRun& run() {
    static testing_support::ShellRun* shared = [] {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        return new testing_support::ShellRun(Settings, 1920, 1080);
    }();
    return *shared;
}

void BM_MenuIntoBackBuffer(benchmark::State& state) {
    auto& form = *run().form;
    for (auto _ : state) {
        shell::PaintMainMenu(form);
        canvas::draw(form.BackBuffer, shell::halfWidth(form) + 25, 350, form.TitleBitmap);
        benchmark::DoNotOptimize(canvas::pixel(form.BackBuffer, 10, 10));
    }
}
BENCHMARK(BM_MenuIntoBackBuffer)->Unit(benchmark::kMillisecond);

void BM_PresentToHeadlessWindow(benchmark::State& state) {
    auto& form = *run().form;
    for (auto _ : state) window::present(*form.window, form.BackBuffer);
}
BENCHMARK(BM_PresentToHeadlessWindow)->Unit(benchmark::kMillisecond);

void BM_Timer1TickOnTheMenu(benchmark::State& state) {
    auto& form = *run().form;
    for (auto _ : state) shell::Timer1Timer(form);
}
BENCHMARK(BM_Timer1TickOnTheMenu)->Unit(benchmark::kMillisecond);

void BM_DrawTitle(benchmark::State& state) {
    auto& form = *run().form;
    for (auto _ : state) {
        form.TitleTick += 2;
        shell::DrawTitle(form);
    }
}
BENCHMARK(BM_DrawTitle)->Unit(benchmark::kMillisecond);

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
    auto& bitmap = run().form->BackBuffer;
    bitmap.canvas.font.name = "times new roman";
    canvas::setSize(bitmap.canvas.font, 32);
    std::string text = longText();
    int fit = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fit = shell::FitChars(bitmap, text, 900));
    state.counters["agrees"] = agreesWithShortening(bitmap, text, 900, fit);
}
BENCHMARK(BM_FitChars255)->Unit(benchmark::kMillisecond);

void BM_FitCharsWide255(benchmark::State& state) {
    auto& bitmap = run().form->StripBitmap;
    bitmap.canvas.font.name = "times new roman";
    canvas::setSize(bitmap.canvas.font, 32);
    std::u16string text(255, u'ж');
    int fit = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fit = shell::FitCharsWide(bitmap, text, 900));
    state.counters["agrees"] = agreesWithShortening(bitmap, text, 900, fit);
}
BENCHMARK(BM_FitCharsWide255)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
