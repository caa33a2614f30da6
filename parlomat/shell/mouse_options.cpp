// The mouse on the options screen: hovering selects a row, clicks switch blind accessibility,
// the keyboard layout and the Cyrillic conversion, the right button saves and leaves.

#include "parlomat/options/screens/options_screen.h"
#include "parlomat/shell/mouse_screens.h"
#include "parlomat/shell/mouse_zones.h"

namespace shell {
namespace {

void leftClick(TForm1& form, int x, int y) {
    int layout = layoutButtonAt(x, y);
    if (blindToggleAt(x, y)) options::setBlindAccessibility(form, !BlindMode(form));
    else if (layout >= 0) options::chooseKeyboardLayout(form, layout);
    else if (conversionToggleAt(x, y))
        form.options.settings.CyrillicConversion = !form.options.settings.CyrillicConversion;
    else return;
    PaintScreen(form);
}

// Saved first: when pm.ini cannot be written, the error is reported and the options stay.
void saveAndLeave(TForm1& form) {
    options::SaveOptions(form);
    form.TickEnabled = false;
    form.browser.ListTop = 0;
    form.browser.ListCursor = 0;
    form.ScreenStage = StageMenu;
    form.CursorColour = canvas::clWhite;
    PaintScreen(form);
}

}  // namespace

void hoverOptions(TForm1& form, int x, int y) {
    int row = optionsRowAt(x, y);
    if (row == 0 || row == form.options.CursorRow) return;
    options::selectOptionsRow(form, row);
    PaintScreen(form);
}

void clickOptions(TForm1& form, window::MouseButton button, int x, int y) {
    if (button == window::MouseButton::Left) leftClick(form, x, y);
    if (button == window::MouseButton::Right) saveAndLeave(form);
}

}  // namespace shell
