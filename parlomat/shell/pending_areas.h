#pragma once
// The areas whose screens are still to come: the tests of three kinds. Each is entered and left
// through the menu like the finished ones; it shows an
// empty panel with its name, says that it is not ready, and Escape returns to the menu.

#include "parlomat/shell/shell_form.h"

namespace shell {

bool HandlePendingAreaKey(TForm1& form, int key, window::ShiftState shift);
void PaintPendingArea(TForm1& form);

}  // namespace shell
