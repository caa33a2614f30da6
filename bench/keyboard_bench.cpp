// Costs of switching the program's keyboard layout: the first activation of a layout compiles its
// keymap (and, once per keyboard, loads the compose table); later switches find it compiled.

#include "bench/goals.h"
#include <benchmark/benchmark.h>

#include "platform/keyboard.h"

namespace {

// A new keyboard each time: context, keymap and compose table from nothing.
void FirstActivation(benchmark::State& state) {
    for (auto _ : state) {
        keyboard::Keyboard keyboard;
        benchmark::DoNotOptimize(keyboard::loadKeyboardLayout(keyboard, "00000415", keyboard::KLF_ACTIVATE));
    }
}
BENCHMARK(FirstActivation)->Unit(benchmark::kMillisecond);

// Compiling one more keymap on a keyboard that has its compose table already.
void ColdSwitch(benchmark::State& state, const char* identifier) {
    for (auto _ : state) {
        state.PauseTiming();
        auto keyboard = std::make_unique<keyboard::Keyboard>();
        keyboard::loadKeyboardLayout(*keyboard, "00000409", keyboard::KLF_ACTIVATE);
        state.ResumeTiming();
        benchmark::DoNotOptimize(keyboard::loadKeyboardLayout(*keyboard, identifier, keyboard::KLF_ACTIVATE));
        state.PauseTiming();
        keyboard.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(ColdSwitch, russian, "00000419")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColdSwitch, german, "00000407")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColdSwitch, hindi, "00000439")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColdSwitch, canadian_multilingual, "00011009")->Unit(benchmark::kMillisecond);

// Going back and forth between English and native typing once both keymaps are compiled.
void CachedSwitch(benchmark::State& state) {
    keyboard::Keyboard keyboard;
    keyboard::loadKeyboardLayout(keyboard, "00000415", keyboard::KLF_ACTIVATE);
    bool english = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            keyboard::loadKeyboardLayout(keyboard, english ? "00000409" : "00000415", keyboard::KLF_ACTIVATE));
        english = !english;
    }
}
BENCHMARK(CachedSwitch)->Unit(benchmark::kMicrosecond);

// One key stroke through the keymap and the dead-key state.
void TranslateKey(benchmark::State& state) {
    keyboard::Keyboard keyboard;
    keyboard::loadKeyboardLayout(keyboard, "00000407", keyboard::KLF_ACTIVATE);
    keys::KeyStroke stroke;  // AltGr+E: the euro sign
    stroke.key = 'E';
    stroke.shift.rightAlt = true;
    for (auto _ : state) benchmark::DoNotOptimize(keyboard::translateKey(keyboard, stroke));
}
BENCHMARK(TranslateKey)->Unit(benchmark::kMicrosecond);

}  // namespace

// A layout ready before the first key of a test; a key mapped at once.
int main(int argc, char** argv) {
    return bench::runWithGoals(argc, argv, {{"FirstActivation", 100}, {"ColdSwitch", 50}, {"CachedSwitch", 0.1}, {"TranslateKey", 0.05}});
}
