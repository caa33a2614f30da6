#pragma once
// The four kinds of test, one record each, indexed by the kind's ScreenMode: its entry of the main
// menu, what Escape says on the way back to it, its browser, its run, its screen, and the key
// handlers and order of its rows in the table of screens. A screen or a rule that serves every
// kind reads its kind's record instead of asking which kind it serves.

#include "parlomat/testfiles/screens/browser_kinds.h"
#include "parlomat/testruns/screens/run_kinds.h"
#include "parlomat/testruns/screens/screen_layout.h"
#include "parlomat/ui/menu_entry.h"
#include "parlomat/ui/screen_row.h"

#include <array>

namespace testruns {

// The keys of a running test while the answer is typed (StageRun) and once it is judged
// (StageCorrect, StageMistake).
struct RunKeys {
    ui::KeyHandler typing;
    ui::KeyHandler judged;
};

// A kind's seven stages: the browser, the answer entry, the two verdicts, the summary, the load
// error and the progress page.
using StageOrder = std::array<int, 7>;

struct TestKind {
    ui::MenuEntry menu;  // menu.mode is the kind's ScreenMode; its browser opens it
    std::string_view backToMenu;  // Escape from its browser or its run, in blind mode
    testfiles::BrowserKind browser;
    RunKind run;
    ScreenLayout screen;
    RunKeys keys;
    // Its stages in the order the router tries them. A handler that changes the stage and lets
    // the key pass hands the key on to the new stage's row only when that row comes later (the
    // router walks on from where it is), so this order decides which screen may see a key twice.
    // Each kind keeps the order it was built with.
    StageOrder rows;
};

// The record of a test-kind ScreenMode (ui::isTestKind); any other mode is a fault of the caller
// and throws std::out_of_range.
const TestKind& testKind(int mode);

// The key handler of a run's stage (typing, either verdict, the summary); nullptr for a stage
// that is not the run's.
ui::KeyHandler runStageKey(const TestKind& kind, int stage);

// A click on a running test, its judged answer or its summary: the left button is Enter, the right
// one Escape, wherever the pointer is.
void ClickAsKey(ui::TForm1& form, window::MouseButton button, int x, int y);

}  // namespace testruns
