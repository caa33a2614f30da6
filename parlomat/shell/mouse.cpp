#include "parlomat/shell/mouse.h"

#include "parlomat/shell/screen_table.h"

namespace shell {
namespace {

// The screen under the mouse: the first row of the table for the pair.
const ScreenRow* rowOf(const TForm1& form) {
    return screenRow(form.ScreenMode, form.ScreenStage);
}

void showArrow(TForm1& form) {
    if (window::pointer(*form.window) != window::Pointer::Arrow)
        window::setPointer(*form.window, window::Pointer::Arrow);
}

}  // namespace

// A move to where the pointer already was is no move.
void FormMouseMove(TForm1& form, int x, int y, window::ShiftState) {
    if (x == form.mouse.LastX && y == form.mouse.LastY) return;
    form.mouse.LastX = x;
    form.mouse.LastY = y;
    const ScreenRow* row = rowOf(form);
    if (row && row->blindMouse == BlindMouse::On) return row->hover(form, x, y);  // the pointer stays as it is there
    if (BlindMode(form)) return;
    if (!row || !row->ownPointer) showArrow(form);
    if (row && row->hover) row->hover(form, x, y);
}

void FormMouseDown(TForm1& form, window::MouseButton button, int x, int y, window::ShiftState) {
    const ScreenRow* row = rowOf(form);
    if (row && row->blindMouse == BlindMouse::On) return row->click(form, button, x, y);
    if (BlindMode(form)) {
        if (row && row->blindMouse == BlindMouse::PressRepaints) askRepaint(form);
        return;
    }
    if (row && row->click) row->click(form, button, x, y);
}

// Releasing the button ends a drag of the help page or of the scroll bar's thumb.
void FormMouseUp(TForm1& form, window::MouseButton, int, int, window::ShiftState) {
    if (BlindMode(form)) return;
    form.mouse.Dragging = false;
    form.mouse.DraggingBar = false;
}

}  // namespace shell
