#pragma once
// The two screens of a first run (no settings file): the blind-mode question and the choice of the
// native language, with its spoken instructions in blind mode.

#include "parlomat/shell/shell_form.h"

namespace shell {

inline constexpr const char* BlindQuestionPrompt =
    "Blind accessible mode? Press the left arrow for off, the right arrow for on, then press enter. ";

// The first screen of a start without settings: the blind-mode question, with the language list
// on the system's language (or English when the system's is not in the table).
void BeginFirstRun(TForm1& form);
// Called when the native language is chosen: the answers so far and the defaults for the rest
// are written to "pm.ini", and the language's practice files are copied into the program folder.
void KeepFirstRunAnswers(TForm1& form);

bool HandleBlindQuestionKey(TForm1& form, int key, window::ShiftState shift);
void PaintBlindQuestion(TForm1& form);

bool HandleLanguageChooserKey(TForm1& form, int key, window::ShiftState shift);
void PaintLanguageChooser(TForm1& form);
// The question and the highlighted choice.
BrailleLine BlindQuestionBraille(const TForm1& form);
BrailleLine LanguageChooserBraille(const TForm1& form);

// The chooser's moves, within 1..160.
int languageAfterKey(int language, int key);
// Type-ahead: the next row after `language` whose name begins with the upper-case `letter`,
// from the top again after the last; `language` when none does.
int languageStartingWith(const options::LanguageTable& languages, int language, char letter);

}  // namespace shell
