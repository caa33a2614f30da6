#pragma once
// Native-language typing through Memo1: while the memo has the focus, its key-downs and key-ups
// come here instead of to the form, and the characters of each stroke collect in Memo1's text
// until the key-up moves them into the native entry.

#include "parlomat/ui/form.h"

namespace editor {

constexpr std::size_t NativeFieldLimit = 50;  // code units of a native-language field

void Memo1KeyDown(ui::TForm1& form, int key, window::ShiftState shift);
// In the English-native test and the native-language editor: the stroke's characters join the
// native entry (unless it is full), are spoken in the native voice, and the screen is repainted.
void Memo1KeyUp(ui::TForm1& form, int key, window::ShiftState shift);
// The characters that the stroke typed, between its key-down and key-up; a paste brings them all.
void Memo1Text(ui::TForm1& form, std::u16string_view characters);

// Shows and enables Memo1 with the focus, in the native font and the chosen character set.
void OpenNativeEntry(ui::TForm1& form);
// Empties Memo1 and disables it.
void CloseNativeEntry(ui::TForm1& form);

// Gives Memo1 the focus or takes it away; while it has it, the window delivers characters from
// the program's keyboard layout, or from the desktop's text input for input methods.
void focusMemo(ui::TForm1& form, bool focused);

}  // namespace editor
