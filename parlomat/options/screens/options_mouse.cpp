// The mouse on the options screen, and its rows' and buttons' zones.

#include "parlomat/options/screens/options_screen.h"
#include "parlomat/ui/pointer_zones.h"

namespace options {
namespace {

using ui::Span;
using ui::TForm1;
using ui::within;
using ui::Zone;

constexpr Span OptionsColumn{50, 600};
constexpr Span FirstOptionsColumn{50, 500};
constexpr std::array<Zone, 7> OptionsRowZones = {{
    {FirstOptionsColumn, {50, 80}, 1},
    {OptionsColumn, {110, 140}, 2},
    {OptionsColumn, {150, 180}, 3},
    {OptionsColumn, {190, 220}, 4},
    {OptionsColumn, {320, 350}, 6},
    {OptionsColumn, {390, 420}, 7},
    {OptionsColumn, {430, 460}, 8},
}};

constexpr Span LayoutRow{320, 350};
constexpr std::array<Zone, 5> LayoutButtons = {{
    {{320, 450}, LayoutRow, 0},
    {{470, 590}, LayoutRow, 1},
    {{600, 720}, LayoutRow, 2},
    {{730, 840}, LayoutRow, 3},
    {{850, 960}, LayoutRow, 4},
}};

void leftClick(TForm1& form, int x, int y) {
    int layout = layoutButtonAt(x, y);
    if (blindToggleAt(x, y)) setBlindAccessibility(form, !ui::BlindMode(form));
    else if (layout >= 0) chooseKeyboardLayout(form, layout);
    else if (conversionToggleAt(x, y))
        form.options.settings.CyrillicConversion = !form.options.settings.CyrillicConversion;
    else return;
    ui::askRepaint(form);
}

// Saved first: when pm.ini cannot be written, the error is reported and the options stay.
void saveAndLeave(TForm1& form) {
    SaveOptions(form);
    form.TickEnabled = false;
    form.browser.ListTop = 0;
    form.browser.ListCursor = 0;
    form.ScreenStage = ui::StageMenu;
    form.CursorColour = canvas::clWhite;
    ui::askRepaint(form);
}

}  // namespace

void HoverOptions(TForm1& form, int x, int y) {
    int row = optionsRowAt(x, y);
    if (row == 0 || row == form.options.CursorRow) return;
    selectOptionsRow(form, row);
    ui::askRepaint(form);
}

void ClickOptions(TForm1& form, window::MouseButton button, int x, int y) {
    if (button == window::MouseButton::Left) leftClick(form, x, y);
    if (button == window::MouseButton::Right) saveAndLeave(form);
}

int optionsRowAt(int x, int y) {
    return zoneAt(OptionsRowZones, x, y, 0);
}

int layoutButtonAt(int x, int y) {
    return zoneAt(LayoutButtons, x, y, -1);
}

bool blindToggleAt(int x, int y) {
    return within(x, FirstOptionsColumn) && within(y, {50, 80});
}

// The zone reaches far below the picture, so any point under the rows switches the conversion.
bool conversionToggleAt(int x, int y) {
    return within(x, {50, 660}) && within(y, {500, 4950});
}

}  // namespace options
