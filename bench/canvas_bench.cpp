// What every screen costs: one full frame of the main menu's kind, the stretch of a picture over
// the window, the copy to a (headless) window, and fitting a long text into a line.

#include "bench/goals.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/window.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace canvas;

namespace {

void useOurAliases() {
    static bool loaded = fonts::loadAliases(PARLOMAT_DIST "/parlomat-fonts.conf");
    (void)loaded;
}

// A black fill, a navy rounded rectangle and 30 text runs at 42 pixels, each different.
void BM_Frame1920x1080(benchmark::State& state) {
    useOurAliases();
    Bitmap frame = makeBitmap(1920, 1080);
    frame.canvas.font.name = "times new roman";
    setHeight(frame.canvas.font, 42);
    for (auto _ : state) {
        frame.canvas.brush = {BrushStyle::Solid, clBlack};
        fillRect(frame, {0, 0, 1920, 1080});
        frame.canvas.brush.color = clNavy;
        roundRect(frame, {0, 0, 1920, 1080}, 50, 50);
        frame.canvas.brush.style = BrushStyle::Clear;
        for (int i = 0; i < 30; ++i) {
            frame.canvas.font.color = i % 2 ? clWhite : clGray;
            textOut(frame, 40 + (i % 3) * 600, 20 + (i / 3) * 100, "Entry " + std::to_string(i) + " of the menu");
        }
        benchmark::DoNotOptimize(pixel(frame, 100, 100));
    }
}
BENCHMARK(BM_Frame1920x1080)->Unit(benchmark::kMillisecond);

void BM_StretchPicture(benchmark::State& state) {
    Bitmap picture = makeBitmap(1004, 748);
    picture.canvas.brush.color = clTeal;
    fillRect(picture, {0, 0, 502, 748});
    Bitmap frame = makeBitmap(1920, 1080);
    for (auto _ : state) {
        stretchDraw(frame, {0, 0, 1920, 1080}, picture);
        benchmark::DoNotOptimize(pixel(frame, 10, 10));
    }
}
BENCHMARK(BM_StretchPicture)->Unit(benchmark::kMillisecond);

void BM_PresentHeadless(benchmark::State& state) {
    window::Options options;
    options.headless = true;
    options.width = 1920;
    options.height = 1080;
    std::optional<window::Window> w = window::open(options);
    Bitmap frame = makeBitmap(1920, 1080);
    for (auto _ : state) window::present(*w, frame);
}
BENCHMARK(BM_PresentHeadless)->Unit(benchmark::kMillisecond);

std::string text255() {
    std::string text;
    while (text.size() < 255) text += "The quick brown fox jumps over the lazy dog. ";
    return text.substr(0, 255);
}

Bitmap measuringBitmap() {
    useOurAliases();
    Bitmap bitmap = makeBitmap(10, 10);
    bitmap.canvas.font.name = "times new roman";
    setHeight(bitmap.canvas.font, 48);
    return bitmap;
}

void BM_FitLength255(benchmark::State& state) {
    Bitmap bitmap = measuringBitmap();
    std::string text = text255();
    for (auto _ : state) benchmark::DoNotOptimize(fitLength(bitmap, text, 1820));
}
BENCHMARK(BM_FitLength255)->Unit(benchmark::kMicrosecond);

// For comparison: shortening the text one character at a time, as the fitting rule reads.
void BM_ShortenOneByOne255(benchmark::State& state) {
    Bitmap bitmap = measuringBitmap();
    std::string text = text255();
    for (auto _ : state) {
        std::size_t length = text.size();
        while (length > 0 && textWidth(bitmap, std::string_view(text).substr(0, length)) > 1820) --length;
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_ShortenOneByOne255)->Unit(benchmark::kMillisecond);

}  // namespace

// A full frame within one display refresh; fitting a text well under a millisecond.
int main(int argc, char** argv) {
    return bench::runWithGoals(argc, argv, {{"BM_Frame1920x1080", 16}, {"BM_StretchPicture", 5}, {"BM_PresentHeadless", 5}, {"BM_FitLength255", 0.1}});
}
