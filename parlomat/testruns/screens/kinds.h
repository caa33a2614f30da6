#pragma once
// The four kinds of test, one record each, indexed by the kind's ScreenMode: its entry of the main
// menu, what Escape says on the way back to it, its browser, its run and its screen. A screen or a
// rule that serves every kind reads its kind's record instead of asking which kind it serves.

#include "parlomat/testfiles/screens/browser_kinds.h"
#include "parlomat/testruns/screens/run_kinds.h"
#include "parlomat/testruns/screens/screen_layout.h"
#include "parlomat/ui/menu_entry.h"

namespace testruns {

struct TestKind {
    ui::MenuEntry menu;  // menu.mode is the kind's ScreenMode
    std::string_view backToMenu;  // Escape from its browser or its run, in blind mode
    testfiles::BrowserKind browser;
    RunKind run;
    ScreenLayout screen;
};

// The record of a test-kind ScreenMode (ui::isTestKind); any other mode is a fault of the caller
// and throws std::out_of_range.
const TestKind& testKind(int mode);

}  // namespace testruns
