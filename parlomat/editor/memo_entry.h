#pragma once
// Native-language typing through Memo1: while the memo has the focus, its key-downs and key-ups
// come here instead of to the form, and the characters of each stroke collect in Memo1's text.

#include "parlomat/ui/form.h"

namespace editor {

void Memo1KeyDown(ui::TForm1& form, int key, window::ShiftState shift);
void Memo1KeyUp(ui::TForm1& form, int key, window::ShiftState shift);
// The characters that the stroke typed, between its key-down and key-up.
void Memo1Text(ui::TForm1& form, std::u16string_view characters);

// Native typing begins: Memo1 enabled, shown and focused, in the native font and character set.
void OpenNativeEntry(ui::TForm1& form);
// Native typing ends: Memo1 emptied and disabled.
void CloseNativeEntry(ui::TForm1& form);

// Gives Memo1 the focus or takes it away; while it has it, the window delivers characters from
// the program's keyboard layout, or from the desktop's text input for input methods.
void focusMemo(ui::TForm1& form, bool focused);

}  // namespace editor
