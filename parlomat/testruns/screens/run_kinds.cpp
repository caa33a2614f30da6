/*
 * Holds the table of the four kinds of test and finds a kind by its mode. The painting code takes
 * the record of the running kind and branches on its fields, such as nativeAnswer, instead of
 * comparing modes. The table is constant and lives as long as the program, so a reference to one
 * of its records can be kept.
 */
#include "parlomat/testruns/screens/run_kinds.h"

#include "parlomat/testruns/rules/run_texts.h"
#include "parlomat/ui/screens.h"

#include <array>

namespace testruns {
namespace {

using enum Voice;

// Designated initialisers must follow the order in which RunKind declares its fields, and one left
// out would silently become zero or false. Only the first record has firstCorrectCursor 0: with
// the focus on the correct answer, blind mode then shows the verdict in braille until a letter is
// chosen, while a start at 1 already counts as a review of the first letter.
constexpr std::array<RunKind, 4> Kinds = {{
    {.mode = ui::ModeEnglishEnglish, .asked = Asked::Question, .askedVoice = English2, .repaintBeforeAsking = true,
     .nativeAnswer = false, .endSpokenFirst = true, .ignoresAltAlone = false, .edges = Edges::BeforeKey, .namesEveryKey = false,
     .exact = false, .soundAlways = false, .soundVoice = English1, .speaksWhenRight = true,
     .wrongSpoken = WrongSpoken::AsItIs, .firstCorrectCursor = 0, .typingHelp = RunHelp, .helpWhenShown = true,
     .questionInCounts = true, .readVoice = English1, .readsNoAnswer = false, .controlSpells = false, .focusVoice = English1,
     .enteredHeading = "Entered answer. ", .correctHeading = "Correct answer. ", .enteredStepVoice = English1,
     .homeAndEnd = true, .correctNeedsEntry = false, .backToMenu = "Main menu, English English "},
    {.mode = ui::ModeNativeEnglish, .asked = Asked::NativeQuestion, .askedVoice = Native,
     .repaintBeforeAsking = false, .nativeAnswer = false, .endSpokenFirst = false, .ignoresAltAlone = true, .edges = Edges::None,
     .namesEveryKey = true, .exact = false, .soundAlways = false, .soundVoice = Native, .speaksWhenRight = true,
     .wrongSpoken = WrongSpoken::SpaceWhenEmpty, .firstCorrectCursor = 1, .typingHelp = RunHelp,
     .helpWhenShown = true, .questionInCounts = false, .readVoice = English2, .readsNoAnswer = false, .controlSpells = false,
     .focusVoice = English2, .enteredHeading = "Entered answer. ", .correctHeading = "Correct answer, ",
     .enteredStepVoice = English2, .homeAndEnd = false, .correctNeedsEntry = true,
     .backToMenu = "Main menu, Native language English "},
    {.mode = ui::ModeListening, .asked = Asked::FirstAnswer, .askedVoice = English1, .repaintBeforeAsking = false,
     .nativeAnswer = false, .endSpokenFirst = false, .ignoresAltAlone = false, .edges = Edges::AfterKey, .namesEveryKey = false,
     .exact = true, .soundAlways = true, .soundVoice = English1, .speaksWhenRight = false,
     .wrongSpoken = WrongSpoken::SpelledWhenBlind, .firstCorrectCursor = 1, .typingHelp = ListeningHelp,
     .helpWhenShown = true, .questionInCounts = false, .readVoice = English1, .readsNoAnswer = true,
     .controlSpells = true, .focusVoice = English2, .enteredHeading = "Entered answer. ",
     .correctHeading = "Correct answer. ",
     .enteredStepVoice = English2, .homeAndEnd = false, .correctNeedsEntry = false,
     .backToMenu = "Main menu, Listening to english words "},
    {.mode = ui::ModeEnglishNative, .asked = Asked::FirstAnswer, .askedVoice = English2,
     .repaintBeforeAsking = false, .nativeAnswer = true, .endSpokenFirst = false, .ignoresAltAlone = false, .edges = Edges::None,
     .namesEveryKey = false, .exact = false, .soundAlways = true, .soundVoice = Native, .speaksWhenRight = true,
     .wrongSpoken = WrongSpoken::AsItIs, .firstCorrectCursor = 1, .typingHelp = NativeAnswerHelp,
     .helpWhenShown = false, .questionInCounts = false, .readVoice = Native, .readsNoAnswer = false, .controlSpells = false,
     .focusVoice = Native, .enteredHeading = "", .correctHeading = "", .enteredStepVoice = Native,
     .homeAndEnd = false, .correctNeedsEntry = false, .backToMenu = "Main menu, English native language "},
}};

}  // namespace

// Compares the mode stored in each record, not its position, so a mode's number need not match its
// place in the table.
const RunKind& runKind(int mode) {
    for (const RunKind& kind : Kinds)
        if (kind.mode == mode) return kind;
    // A mode without a record gets the first one, English English, so callers need no check for a
    // missing kind. Moving another record to the front would change this fallback.
    return Kinds[0];
}

}  // namespace testruns
