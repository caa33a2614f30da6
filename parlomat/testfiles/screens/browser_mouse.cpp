// The mouse in a test kind's file browser, and the zones of its rows and page strips.

#include "parlomat/testfiles/screens/browser_files.h"
#include "parlomat/testfiles/screens/browser_screen.h"
#include "parlomat/ui/pointer_zones.h"
#include "platform/keymap.h"

#include <algorithm>

namespace testfiles {
namespace {

using ui::Span;
using ui::TForm1;
using ui::within;

// The row under the pointer as the highlighted one, never past the list's last file; false when
// the pointer is on no row.
bool highlightRowAt(TForm1& form, int y) {
    int row = browserRowAt(y, form.browser.BrowserRows);
    if (row == 0) return false;
    int cursor = std::min(row, lastFileIndex(form) - form.browser.ListTop);
    form.browser.ListCursor = std::max(cursor, 0);
    return true;
}

// The row under the pointer highlighted and kept as the kind's position, its preview read when
// the row changed; false when the pointer is on no row.
bool hoverRow(TForm1& form, int y) {
    BrowsePosition before = listPosition(form);
    if (!highlightRowAt(form, y)) return false;
    form.browser.BrowsePositions[static_cast<std::size_t>(form.ScreenMode)] = listPosition(form);
    if (!(listPosition(form) == before)) LoadPreview(form, false);
    return true;
}

void backToMenu(TForm1& form) {
    form.TickEnabled = false;
    form.browser.ListTop = 0;
    form.browser.ListCursor = 0;
    form.ScreenStage = ui::StageMenu;
    ui::askRepaint(form);
}

void leftClick(TForm1& form, int x, int y) {
    int h = canvas::height(form.BackBuffer);
    if (pageDownClickAt(x, y, h)) return ui::pressKey(form, BrowseKey, keymap::VK_NEXT);
    if (pageUpClickAt(x, y)) return ui::pressKey(form, BrowseKey, keymap::VK_PRIOR);
    if (rowClickColumn(x, form.ScreenMode) && hoverRow(form, y)) StartTestFromBrowser(form);
}

}  // namespace

void HoverBrowser(TForm1& form, int x, int y) {
    int h = canvas::height(form.BackBuffer);
    form.browser.PageUpHover = pageUpHoverAt(x, y);
    form.browser.PageDownHover = pageDownHoverAt(x, y, h);
    hoverRow(form, y);
    DrawBrowser(form);
}

void ClickBrowser(TForm1& form, window::MouseButton button, int x, int y) {
    if (button == window::MouseButton::Left) leftClick(form, x, y);
    if (button == window::MouseButton::Right) backToMenu(form);
}

int browserRowAt(int y, int rows) {
    for (int i = 1; i <= rows; ++i)
        if (within(y, {50 + 20 * i, 70 + 20 * i})) return i;
    return 0;
}

bool pageUpHoverAt(int x, int y) {
    return within(x, {20, 250}) && y < 50;
}

bool pageDownHoverAt(int x, int y, int h) {
    return within(x, {20, 250}) && y > h - 50;
}

bool pageUpClickAt(int x, int y) {
    return within(x, {0, 250}) && within(y, {0, 50});
}

bool pageDownClickAt(int x, int y, int h) {
    return within(x, {0, 250}) && within(y, {h - 50, h});
}

bool rowClickColumn(int x, int mode) {
    return within(x, mode == ui::ModeNativeEnglish ? Span{0, 150} : Span{20, 250});
}

}  // namespace testfiles
