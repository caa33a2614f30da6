// What the file browser costs at 1920 x 1080, on a headless window and on a real X window under
// Xvfb: opening on a folder of 10,000 ".end" files (listing, sorting, the preview and drawing the
// browser), listing and sorting alone, and one move (the preview read from disk and the redraw).
// The form is started for real, with the real voxhost, in a program folder of its own.

#include "bench/goals.h"
#include "bench/bench_window.h"
#include "parlomat/testfiles/screens/browser_screen.h"
#include "parlomat/testfiles/rules/file_list.h"
#include "platform/keymap.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

namespace {

// Blind mode off: a move is measured without the speech that follows it.
constexpr const char* Settings = "0\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr int FileCount = 10000;
using bench::Headless;
using bench::X11;

// 10,000 test files, named as a user would, written in an order unlike the list's.
const testing_support::TempFolder& testFolder() {
    static testing_support::TempFolder folder;
    static bool filled = false;
    if (!filled) {
        for (int i = FileCount; i >= 1; --i) {
            char name[64];
            std::snprintf(name, sizeof name, "%s_words_%05d.end", i % 2 ? "Animals" : "verbs", (i * 7919) % 100000);
            std::ofstream(folder.path / name) << "Vocabulary of lesson " << i << "\r\n10\r\n";
        }
        std::ofstream(folder.path / "Animals_words_07919.edr") << "2\r\n3\r\n2026\r\n12\r\n20\r\n";
        filled = true;
    }
    return folder;
}

ui::TForm1& form(int kind) {
    return *bench::formOn(kind, Settings, [](ui::TForm1& made) {
               made.WorkFolder = testFolder().path.string() + "/";
               made.ScreenMode = ui::ModeEnglishEnglish;
               made.ScreenStage = ui::StageOpen;
           }).form;
}

void BM_ListAndSort10000Files(benchmark::State& state) {
    const auto& folder = testFolder();
    std::size_t listed = 0;
    for (auto _ : state) listed = testfiles::ListTestFiles(folder.path, testfiles::FileFormat::End).size() - 1;
    state.counters["files"] = static_cast<double>(listed);
}
BENCHMARK(BM_ListAndSort10000Files)->Unit(benchmark::kMillisecond);

// What OpenBrowser does besides its sound and speech.
void BM_OpenOn10000Files(benchmark::State& state) {
    auto& f = form(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        testfiles::ListBrowserFiles(f);
        testfiles::LoadPreview(f, false);
        testfiles::DrawBrowser(f);
    }
    state.counters["files"] = static_cast<double>(f.browser.FileList.size() - 1);
    bench::labelWindow(state);
}
BENCHMARK(BM_OpenOn10000Files)->Arg(Headless)->Arg(X11)->Unit(benchmark::kMillisecond);

// Down and Up in turn through the key handler: each reads the new file's header and results and
// draws the browser again.
void BM_OneMove(benchmark::State& state) {
    auto& f = form(static_cast<int>(state.range(0)));
    testfiles::ListBrowserFiles(f);
    f.browser.ListTop = 100;
    f.browser.ListCursor = 10;
    bool down = true;
    for (auto _ : state) {
        testfiles::BrowseKey(f, down ? keymap::VK_DOWN : keymap::VK_UP, {});
        down = !down;
    }
    bench::labelWindow(state);
}
BENCHMARK(BM_OneMove)->Arg(Headless)->Arg(X11)->Unit(benchmark::kMillisecond);

// The two halves of a move: reading the preview, and drawing and showing the browser.
void BM_PreviewRead(benchmark::State& state) {
    auto& f = form(Headless);
    testfiles::ListBrowserFiles(f);
    f.browser.ListCursor = 1;
    for (auto _ : state) {
        f.browser.ListTop = f.browser.ListTop == 100 ? 101 : 100;
        testfiles::LoadPreview(f, false);
    }
}
BENCHMARK(BM_PreviewRead)->Unit(benchmark::kMillisecond);

void BM_DrawBrowser(benchmark::State& state) {
    auto& f = form(static_cast<int>(state.range(0)));
    testfiles::ListBrowserFiles(f);
    for (auto _ : state) {
        f.browser.ListTop = f.browser.ListTop == 100 ? 101 : 100;
        testfiles::DrawBrowser(f);
    }
    bench::labelWindow(state);
}
BENCHMARK(BM_DrawBrowser)->Arg(Headless)->Arg(X11)->Unit(benchmark::kMillisecond);

}  // namespace

// Opening a folder of 10,000 files well under the blink of a second; a move within a refresh.
int main(int argc, char** argv) {
    return bench::runWithGoals(argc, argv, {{"BM_ListAndSort10000Files", 200}, {"BM_OpenOn10000Files", 300}, {"BM_OneMove", 16}, {"BM_PreviewRead", 5}, {"BM_DrawBrowser", 16}});
}
