// What the main menu costs at 1920 x 1080, on a real X window under Xvfb and on a headless window:
// PaintScreen (drawing and showing it), one frame of the title animation, one second's timer tick;
// and fitting a 255-character text. The form is started for real, with the real voxhost, in a
// program folder and registry root of its own.

#include "bench/goals.h"
#include "parlomat/shell/main_menu.h"
#include "parlomat/shell/timers.h"
#include "bench/bench_window.h"

#include <benchmark/benchmark.h>


namespace {

constexpr const char* Settings = "0\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
using bench::Headless;
using bench::X11;

ui::TForm1& form(int kind) {
    return *bench::formOn(kind, Settings).form;
}

// Each paint shows a change, as after a key: the highlight moves between two entries.
void BM_PaintScreenOfTheMenu(benchmark::State& state) {
    auto& form = ::form(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        form.ScreenMode = form.ScreenMode == ui::ModeEnglishEnglish ? ui::ModeNativeEnglish : ui::ModeEnglishEnglish;
        ui::PaintScreen(form);
    }
    bench::labelWindow(state);
}
BENCHMARK(BM_PaintScreenOfTheMenu)->Arg(Headless)->Arg(X11)->Unit(benchmark::kMillisecond);

void BM_DrawTitle(benchmark::State& state) {
    auto& form = ::form(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        form.TitleTick += 2;
        shell::DrawTitle(form);
    }
    bench::labelWindow(state);
}
BENCHMARK(BM_DrawTitle)->Arg(Headless)->Arg(X11)->Unit(benchmark::kMillisecond);

void BM_Timer1TickOnTheMenu(benchmark::State& state) {
    auto& form = ::form(static_cast<int>(state.range(0)));
    for (auto _ : state) shell::Timer1Timer(form);
    bench::labelWindow(state);
}
BENCHMARK(BM_Timer1TickOnTheMenu)->Arg(Headless)->Arg(X11)->Unit(benchmark::kMillisecond);

// Drawing alone, without showing: what the painter itself costs.
void BM_MenuIntoBackBuffer(benchmark::State& state) {
    auto& form = ::form(Headless);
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
    auto& bitmap = ::form(Headless).BackBuffer;
    ui::useFont(bitmap, "times new roman", 32);
    std::string text = longText();
    int fit = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fit = ui::FitChars(bitmap, text, 900));
    state.counters["agrees"] = agreesWithShortening(bitmap, text, 900, fit);
}
BENCHMARK(BM_FitChars255)->Unit(benchmark::kMillisecond);

void BM_FitCharsWide255(benchmark::State& state) {
    auto& bitmap = ::form(Headless).StripBitmap;
    ui::useFont(bitmap, "times new roman", 32);
    std::u16string text(255, u'ж');
    int fit = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fit = ui::FitCharsWide(bitmap, text, 900));
    state.counters["agrees"] = agreesWithShortening(bitmap, text, 900, fit);
}
BENCHMARK(BM_FitCharsWide255)->Unit(benchmark::kMillisecond);

}  // namespace

// A frame of the menu within one display refresh; the title 50 times a second within 1 % of a core.
int main(int argc, char** argv) {
    return bench::runWithGoals(argc, argv, {{"BM_PaintScreenOfTheMenu", 16}, {"BM_DrawTitle", 0.2}, {"BM_Timer1TickOnTheMenu", 16}, {"BM_MenuIntoBackBuffer", 8}, {"BM_FitChars255", 1}, {"BM_FitCharsWide255", 1}});
}
