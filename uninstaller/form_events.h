#pragma once
// The form's handlers: start-up, keys, the mouse, the 50 ms redraw, and the removal that the
// user confirms.

#include "uninstaller/uninstaller_form.h"

namespace uninstaller {

// Loads the pictures and sounds, reads the installation path and starts the farewell tune.
// False when a picture resource is missing or damaged.
bool FormCreate(Form& form);
void FormKeyDown(Form& form, int key);
void PaintBox1MouseDown(Form& form, int x, int y);
void PaintBox1MouseMove(Form& form, int x, int y);
void Timer1Timer(Form& form);
// The window's close button: like Cancel while asking, like any key once the removal is stuck.
void FormClose(Form& form);

// Runs the removal in the handler that confirmed it (stage 2 lasts until it is done).
void RunRemoval(Form& form);

window::Handlers makeHandlers(Form& form);

}  // namespace uninstaller
