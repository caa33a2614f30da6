#pragma once
// The English-native kind, whose answers are typed in the native language through Memo1: the
// memo's key-down while the answer is typed, and the form's keys while the memo is closed (the
// judged answer, or a run whose memo lost the focus).

#include "parlomat/ui/form.h"

namespace testruns {

// Memo1's key-down in the English-native test: Enter judges, Backspace deletes, F1 to F4 inform,
// Escape leaves. The characters themselves reach the entry on the key-up (editor::Memo1KeyUp).
void NativeAnswerKey(ui::TForm1& form, int key, window::ShiftState shift);

// StageRun without the memo's focus: a printable key opens the memo again.
bool NativeRunKey(ui::TForm1& form, int key, window::ShiftState shift);
// StageCorrect and StageMistake: Enter moves on, Escape leaves, the review keys in blind mode.
bool NativeAnswerShownKey(ui::TForm1& form, int key, window::ShiftState shift);

}  // namespace testruns
