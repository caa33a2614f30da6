#pragma once
// The two screens of a first run (no settings file): the blind-mode question and the choice of the
// native language, with its spoken instructions in blind mode.

#include "parlomat/shell/shell_form.h"

namespace shell {

bool HandleBlindQuestionKey(TForm1& form, int key, window::ShiftState shift);
void PaintBlindQuestion(TForm1& form);

bool HandleLanguageChooserKey(TForm1& form, int key, window::ShiftState shift);
void PaintLanguageChooser(TForm1& form);

// The chooser's moves, within 1..160.
int languageAfterKey(int language, int key);

}  // namespace shell
