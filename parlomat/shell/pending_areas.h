#pragma once
// The areas whose screens are still to come: help, the test runs, creating a file and the
// options. Each is entered and left through the menu like the finished ones; it shows an
// empty panel with its name, says that it is not ready, and Escape returns to the menu.

#include "parlomat/shell/shell_form.h"

namespace shell {

bool HandlePendingAreaKey(TForm1& form, int key, window::ShiftState shift);
void PaintPendingArea(TForm1& form);
// In blind mode: the area's name and how to leave it.
void SayPendingArea(TForm1& form);

}  // namespace shell
