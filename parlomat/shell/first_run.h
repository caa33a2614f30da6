#pragma once
// The two screens of a first run (no settings file): the blind-mode question and the choice of the
// native language, with its spoken instructions in blind mode.

#include "parlomat/shell/shell_form.h"
#include "parlomat/ui/screen_row.h"

#include <array>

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
// In blind mode the language list first speaks its instructions, each to its end, one at the end of
// each turn of the loop, so that what comes meanwhile is handled between them.
void SpeakNextInstruction(TForm1& form);
// A key while they play is the chooser's; in the pause after a click on "off" it passes by.
bool HandleLanguageIntroKey(TForm1& form, int key, window::ShiftState shift);
// Timer1's second on ModeLanguageIntro: after two, unless the instructions are still spoken, the
// list answers keys (ModeLanguageChoice).
void LanguageIntroSecond(TForm1& form);
void PaintLanguageChooser(TForm1& form);
// The question and the highlighted choice.
BrailleLine BlindQuestionBraille(const TForm1& form);
BrailleLine LanguageChooserBraille(const TForm1& form);

// The mouse on the blind-mode question.
void HoverBlindQuestion(TForm1& form, int x, int y);
void ClickBlindQuestion(TForm1& form, window::MouseButton button, int x, int y);
// The question's two boxes; cx and qx are half and a quarter of the picture's width.
enum class BlindBox { None, Off, On };
BlindBox blindBoxAt(int x, int y, int cx, int qx);

// The chooser's moves, within 1..160.
int languageAfterKey(int language, int key);
// Type-ahead: the next row after `language` whose name begins with the upper-case `letter`,
// from the top again after the last; `language` when none does.
int languageStartingWith(const options::LanguageTable& languages, int language, char letter);

// The question's mouse works in blind mode too. The language list ignores the mouse, and answers no
// key for about two seconds after the question was answered by a click on "off" (ModeLanguageIntro,
// which Timer1 ends); ModeLanguageIntro is also the list while its instructions play.
inline constexpr std::array FirstRunRows = {
    ScreenRow{.mode = ModeBlindQuestion, .stage = StageOpen, .key = HandleBlindQuestionKey, .paint = PaintBlindQuestion,
              .braille = BlindQuestionBraille, .hover = HoverBlindQuestion, .click = ClickBlindQuestion,
              .blindMouse = BlindMouse::On, .tick = FirstRunTick},
    ScreenRow{.mode = ModeLanguageChoice, .stage = StageOpen, .key = HandleLanguageChooserKey,
              .paint = PaintLanguageChooser, .braille = LanguageChooserBraille, .tick = FirstRunTick},
    ScreenRow{.mode = ModeLanguageIntro, .stage = StageOpen, .key = HandleLanguageIntroKey,
              .paint = PaintLanguageChooser, .braille = LanguageChooserBraille, .tick = FirstRunTick,
              .everySecond = LanguageIntroSecond},
};

}  // namespace shell
