// The mouse in a test kind's file browser: hovering highlights a page strip or a row, clicking
// turns a page or starts the row's test, the right button goes back to the menu.

#include "parlomat/shell/mouse_screens.h"
#include "parlomat/shell/mouse_zones.h"
#include "parlomat/testfiles/screens/browser_files.h"
#include "parlomat/testfiles/screens/browser_screen.h"
#include "platform/keymap.h"

#include <algorithm>

namespace shell {
namespace {

using testfiles::BrowsePosition;

// The row under the pointer as the highlighted one, never past the list's last file; false when
// the pointer is on no row.
bool highlightRowAt(TForm1& form, int y) {
    int row = browserRowAt(y, form.browser.BrowserRows);
    if (row == 0) return false;
    int cursor = std::min(row, testfiles::lastFileIndex(form) - form.browser.ListTop);
    form.browser.ListCursor = std::max(cursor, 0);
    return true;
}

// The row under the pointer highlighted and kept as the kind's position, its preview read when
// the row changed; false when the pointer is on no row.
bool hoverRow(TForm1& form, int y) {
    BrowsePosition before = testfiles::listPosition(form);
    if (!highlightRowAt(form, y)) return false;
    form.browser.BrowsePositions[static_cast<std::size_t>(form.ScreenMode)] = testfiles::listPosition(form);
    if (!(testfiles::listPosition(form) == before)) testfiles::LoadPreview(form, false);
    return true;
}

void backToMenu(TForm1& form) {
    form.TickEnabled = false;
    form.browser.ListTop = 0;
    form.browser.ListCursor = 0;
    form.ScreenStage = StageMenu;
    PaintScreen(form);
}

void leftClick(TForm1& form, int x, int y) {
    int h = canvas::height(form.BackBuffer);
    if (pageDownClickAt(x, y, h)) return actAsKey(form, keymap::VK_NEXT);
    if (pageUpClickAt(x, y)) return actAsKey(form, keymap::VK_PRIOR);
    if (rowClickColumn(x, form.ScreenMode) && hoverRow(form, y)) testfiles::StartTestFromBrowser(form);
}

}  // namespace

void hoverBrowser(TForm1& form, int x, int y) {
    int h = canvas::height(form.BackBuffer);
    form.browser.PageUpHover = pageUpHoverAt(x, y);
    form.browser.PageDownHover = pageDownHoverAt(x, y, h);
    hoverRow(form, y);
    testfiles::DrawBrowser(form);
}

void clickBrowser(TForm1& form, window::MouseButton button, int x, int y) {
    if (button == window::MouseButton::Left) leftClick(form, x, y);
    if (button == window::MouseButton::Right) backToMenu(form);
}

}  // namespace shell
