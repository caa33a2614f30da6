#pragma once
// The areas whose screens are still to come: help, the test-file browsers and
// the options. Each is entered and left through the menu like the finished ones; it shows an
// empty panel with its name, says that it is not ready, and Escape returns to the menu.

#include "parlomat/shell/shell_form.h"

namespace shell {

bool HandlePendingAreaKey(TForm1& form, int key, window::ShiftState shift);
void PaintPendingArea(TForm1& form);
// In blind mode: the area's name and how to leave it.
void SayPendingArea(TForm1& form);
// A browser draws its own picture, which PaintScreen then only shows again.
void DrawPendingBrowser(TForm1& form);
// What entering a test kind does until its browser exists: the panel, the sound, the spoken notice.
void OpenPendingBrowser(TForm1& form);

}  // namespace shell
