/*
 * Keeps one started form and hands it to benchmark after benchmark, replacing it only when a call
 * asks for another window kind.
 */
#include "bench/bench_window.h"

#include "tests/support/xvfb_server.h"

#include <cstdlib>
#include <memory>

namespace bench {

testing_support::ShellRun& formOn(int kind, const char* settings, const std::function<void(ui::TForm1&)>& prepare) {
    static std::unique_ptr<testing_support::XvfbServer> xvfb;
    static std::unique_ptr<testing_support::ShellRun> current;
    static int currentKind = -1;
    // With the kind unchanged, `settings` and `prepare` are ignored and the form comes back as its
    // last user left it.
    if (kind == currentKind) return *current;
    // Assignment alone would build the new run before destroying the old one, so the two would
    // overlap.
    current.reset();
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (kind == X11 && !xvfb) {
        xvfb = std::make_unique<testing_support::XvfbServer>(1920, 1080);
        ::setenv("DISPLAY", xvfb->display.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    current = std::make_unique<testing_support::ShellRun>(settings, 1920, 1080, true, kind == X11);
    currentKind = kind;
    if (prepare) prepare(*current->form);
    return *current;
}

void labelWindow(benchmark::State& state) {
    state.SetLabel(state.range(0) == X11 ? "X11 window under Xvfb" : "headless window");
}

}  // namespace bench
