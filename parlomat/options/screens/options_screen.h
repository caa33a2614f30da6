#pragma once
// The options screen: eight rows of settings, Up and Down between them, Left and Right (and
// Enter on the first) to change them, every change spoken as blind accessibility asks; Escape
// saves "pm.ini" and returns to the main menu. Each move is a function of its own, so the mouse
// can make the same changes.

#include "parlomat/ui/form.h"

#include <cstdint>

namespace options {

// Opening from the main menu: the first row, and the installed fonts listed again.
void OpenOptions(ui::TForm1& form);

// Never consumes the key: the router repaints after every key.
bool HandleOptionsKey(ui::TForm1& form, int key, window::ShiftState shift);
void PaintOptions(ui::TForm1& form);
// The highlighted row's label and value.
ui::BrailleLine OptionsBraille(const ui::TForm1& form);

// Selects a row (Up and Down, or the mouse) and restarts the highlight's blink.
void selectOptionsRow(ui::TForm1& form, int row);
// Blind accessibility on or off; turning it on enables every disabled voice.
void setBlindAccessibility(ui::TForm1& form, bool on);
void chooseKeyboardLayout(ui::TForm1& form, int layoutIndex);
// Writes "pm.ini"; throws when it cannot, leaving the old file as it was.
void SaveOptions(ui::TForm1& form);

}  // namespace options
