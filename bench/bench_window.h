#pragma once
// The main program's form for a benchmark, on a headless window or on a real X window under a
// private Xvfb at 1920 x 1080, started for real with the real voxhost; one at a time, since the
// runs share the process's environment (registry root, display).

#include "tests/support/shell_fixture.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

enum WindowKind { Headless = 0, X11 = 1 };

// The form on that kind of window; a new one whenever the kind changes. `prepare` runs once on
// each new form.
testing_support::ShellRun& formOn(int kind, const char* settings, const std::function<void(ui::TForm1&)>& prepare = {});

// Names the window kind of a benchmark registered with ->Arg(Headless)->Arg(X11).
void labelWindow(benchmark::State& state);

}  // namespace bench
