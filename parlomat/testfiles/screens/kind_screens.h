#pragma once
// Each test kind's screens in the table of screens, built from its record: the browser, the answer
// entry, the two verdicts, the summary, the load error and the progress page, in the record's
// order; and the kind's entry of the main menu, which opens its browser.

#include "parlomat/ui/menu_entry.h"
#include "parlomat/ui/screen_row.h"

#include <span>

namespace testfiles {

// The four kinds' rows, kind after kind in the order of their ScreenModes.
std::span<const ui::ScreenRow> TestKindRows();
// The record's menu entry of a test-kind ScreenMode, with its opener.
ui::MenuEntry KindEntry(int mode);

// A test file that could not be loaded: the key only brings the menu back, which the router's
// final repaint shows.
bool LoadErrorKey(ui::TForm1& form, int key, window::ShiftState shift);

}  // namespace testfiles
