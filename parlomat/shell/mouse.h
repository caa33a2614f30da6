#pragma once
// The mouse, for sighted users: the current screen's row hovers and clicks, releasing ends a drag
// in help. In blind mode the mouse is off unless the row says otherwise.

#include "parlomat/shell/shell_form.h"

namespace shell {

void FormMouseMove(TForm1& form, int x, int y, window::ShiftState shift);
void FormMouseDown(TForm1& form, window::MouseButton button, int x, int y, window::ShiftState shift);
void FormMouseUp(TForm1& form, window::MouseButton button, int x, int y, window::ShiftState shift);

}  // namespace shell
