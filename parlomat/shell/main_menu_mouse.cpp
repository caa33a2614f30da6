// The mouse on the main menu, and where its entries lie.

#include "parlomat/shell/main_menu.h"
#include "parlomat/ui/pointer_zones.h"

namespace shell {

void HoverMainMenu(TForm1& form, int x, int y) {
    int mode = menuEntryAt(x, y, quarterWidth(form));
    if (mode < 0) return;
    bool changed = form.ScreenMode != mode;
    form.ScreenMode = mode;
    form.CursorColour = canvas::clWhite;
    if (changed) askRepaint(form);
}

void ClickMainMenu(TForm1& form, window::MouseButton button, int x, int y) {
    int mode = menuEntryAt(x, y, quarterWidth(form));
    if (button != window::MouseButton::Left || mode < 0) return;
    form.ScreenMode = mode;
    form.ScreenStage = StageOpen;
    menuEntry(mode).open(form, Opening::ByClick);
}

// Each entry reaches 40 pixels down from where its label is drawn.
int menuEntryAt(int x, int y, int qx) {
    if (!within(x, {qx, qx + 400})) return -1;
    for (int mode = ModeHelp;; mode = menuDown(mode)) {
        int top = menuEntry(mode).y;
        if (within(y, {top, top + 40})) return mode;
        if (mode == ModeExit) return -1;
    }
}

}  // namespace shell
