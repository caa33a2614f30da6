#include "parlomat/shell/mouse.h"

namespace shell {

// A move to where the pointer already was is no move.
void FormMouseMove(TForm1& form, int x, int y, window::ShiftState) {
    if (x == form.mouse.LastX && y == form.mouse.LastY) return;
    form.mouse.LastX = x;
    form.mouse.LastY = y;
}

void FormMouseDown(TForm1&, window::MouseButton, int, int, window::ShiftState) {}

void FormMouseUp(TForm1&, window::MouseButton, int, int, window::ShiftState) {}

}  // namespace shell
