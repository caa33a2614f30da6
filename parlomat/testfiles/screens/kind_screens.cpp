#include "parlomat/testfiles/screens/kind_screens.h"

#include "parlomat/testfiles/screens/browser_screen.h"
#include "parlomat/testfiles/screens/progress_page.h"
#include "parlomat/testruns/screens/kinds.h"
#include "parlomat/testruns/screens/run_screen.h"
#include "parlomat/testruns/screens/summary_screen.h"
#include "parlomat/ui/drawing.h"

#include <stdexcept>
#include <vector>

namespace testfiles {
namespace {

using namespace ui;
using testruns::TestKind;

// Enter opens the browser with its sound and speech. A click opens it quietly, and on the
// English-native kind leaves no native answer of an earlier test in its entry. The browser draws
// itself once its list is read.
void openKind(TForm1& form, Opening how) {
    if (how == Opening::ByClick) {
        if (form.ScreenMode == ModeEnglishNative) form.run.NativeEntry.clear();
        return ShowBrowser(form);
    }
    form.ScreenStage = StageOpen;
    OpenBrowser(form);
}

// On a running test, its judged answer and its summary a click is Enter or Escape; the progress
// page ignores the mouse and has no tick.
ScreenRow rowOf(const TestKind& kind, int stage) {
    int mode = kind.menu.mode;
    KeyHandler runKey = testruns::runStageKey(kind, stage);
    switch (stage) {
    case StageOpen:
        return {.mode = mode, .stage = stage, .key = BrowseKey, .paint = nullptr, .braille = BrowserBraille,
                .hover = HoverBrowser, .click = ClickBrowser, .tick = BrowsingTick, .everySecond = PreviewSpeech};
    case StageRun:
        return {.mode = mode, .stage = stage, .key = runKey, .paint = testruns::PaintTestScreen,
                .braille = testruns::TestScreenBraille, .click = testruns::ClickAsKey, .tick = AnsweringTick};
    case StageCorrect:
    case StageMistake:
        return {.mode = mode, .stage = stage, .key = runKey, .paint = testruns::PaintTestScreen,
                .braille = testruns::TestScreenBraille, .route = testruns::TestScreenRoute,
                .click = testruns::ClickAsKey};
    case StageFinished:
        return {.mode = mode, .stage = stage, .key = runKey, .paint = testruns::PaintSummary,
                .braille = testruns::SummaryBraille, .click = testruns::ClickAsKey};
    case StageLoadError:
        return {.mode = mode, .stage = stage, .key = LoadErrorKey, .paint = DrawLoadError, .braille = LoadErrorBraille};
    case StageProgress:
        return {.mode = mode, .stage = stage, .key = ProgressPageKey, .paint = PaintProgressPage,
                .braille = ProgressPageBraille};
    default: throw std::logic_error("a test kind has no screen of stage " + std::to_string(stage));
    }
}

std::vector<ScreenRow> kindRows() {
    std::vector<ScreenRow> rows;
    for (int mode = ModeEnglishEnglish; mode <= ModeEnglishNative; ++mode)
        for (int stage : testruns::testKind(mode).rows) rows.push_back(rowOf(testruns::testKind(mode), stage));
    return rows;
}

}  // namespace

std::span<const ScreenRow> TestKindRows() {
    static const std::vector<ScreenRow> rows = kindRows();
    return rows;
}

MenuEntry KindEntry(int mode) {
    MenuEntry entry = testruns::testKind(mode).menu;
    entry.open = openKind;
    return entry;
}

bool LoadErrorKey(TForm1& form, int, window::ShiftState) {
    form.ScreenStage = StageMenu;
    return false;
}

}  // namespace testfiles
