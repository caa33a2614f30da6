/*
 * Holds one constant record for each of the four test kinds and finds the record that belongs to a
 * ScreenMode. A record's place in the array is its mode minus ui::ModeEnglishEnglish, so the order
 * of the array carries meaning. Two static_asserts stop the build when a record is out of place or
 * when a kind's rows lack or repeat a stage. Mouse clicks go through the same lookup of handlers
 * by stage as runStageKey gives. Nothing here changes during a run; the current mode and stage are
 * read from the form.
 */
#include "parlomat/testruns/screens/kinds.h"

#include "parlomat/testruns/rules/run_texts.h"
#include "parlomat/testruns/screens/english_run.h"
#include "parlomat/testruns/screens/native_run.h"
#include "parlomat/testruns/screens/run_end.h"
#include "parlomat/ui/screens.h"
#include "platform/keymap.h"

#include <array>

namespace testruns {
namespace {

using enum Voice;
using testfiles::FileFormat;

// The two literals join into one string, so the space before each closing quote matters: without
// the first one "test." and "Press" would run together.
constexpr std::string_view EnglishEnglishHelp =
    "Open a test english english file. Use arrows up and down to select a file and press enter to start the test. "
    "Press function eight to remove the selected file. ";
constexpr std::string_view NativeEnglishHelp =
    "Open a test native language and english file. Use arrows up and down to select a file and press enter to "
    "start the test. Press function eight to remove the selected file. ";
constexpr std::string_view ListeningBrowserHelp =
    "Open a test listening english file. Use arrows up and down to select a file and press enter to start the "
    "test. Press function eight to remove the selected file. ";
// Both kinds with a native language open the same file format with the same loader and results
// extension, so this text and the last flag are all that sets their browser records apart.
constexpr std::string_view EnglishNativeHelp =
    "Open a test native language english file. Use arrows up and down to select a file and press enter to start "
    "the test. Press function eight to remove the selected file. ";
// Shown by three of the four kinds; the listening kind has its own line in its screen record.
constexpr std::string_view Translate = "Translate or answer the question:";

using testfiles::EndResultsExtension;
using testfiles::ListeningResultsExtension;
using testfiles::LoadEndFile;
using testfiles::LoadLewFile;
using testfiles::LoadNtdFile;
using testfiles::NtdResultsExtension;

// The kinds answered in English share their keys; the English-native kind has its own.
constexpr RunKeys TypedInEnglish{RunKey, AnswerShownKey};
// These serve the form's own keys. While the memo has the focus, typing goes to NativeAnswerKey,
// which is not reached through this table.
constexpr RunKeys TypedInNative{NativeRunKey, NativeAnswerShownKey};

using enum ui::ScreenStageValue;
// This order is also the reference for everyStageOnce, which takes from it the stages that each
// kind's rows must hold.
constexpr StageOrder BrowserRunSummary{StageOpen, StageRun, StageCorrect, StageMistake, StageFinished, StageLoadError,
                                       StageProgress};
// The summary is tried before the run here, so a key let pass during a change from a verdict to
// StageFinished does not reach the summary's row. With BrowserRunSummary it would.
constexpr StageOrder BrowserSummaryRun{StageOpen, StageFinished, StageRun, StageCorrect, StageMistake, StageLoadError,
                                       StageProgress};
// Differs from BrowserRunSummary only in trying the load error before the summary. Both still come
// after the run and its verdicts.
constexpr StageOrder BrowserRunLoadError{StageOpen, StageRun, StageCorrect, StageMistake, StageLoadError, StageFinished,
                                         StageProgress};

// In the order of their ScreenModes, from ui::ModeEnglishEnglish on.
constexpr std::array<TestKind, 4> Kinds = {{
    {.menu = {ui::ModeEnglishEnglish, "English definitions - English", 150, "English English ", "English English ",
              "Current selection. English English. "},
     .backToMenu = "Main menu, English English ",
     .browser = {FileFormat::End, EndResultsExtension, LoadEndFile, EnglishEnglishHelp, false, true},
     .run = {.asked = Asked::Question, .askedVoice = English2, .repaintBeforeAsking = true,
             .nativeAnswer = false, .ignoresAltAlone = false, .edges = Edges::BeforeKey, .namesEveryKey = false,
             .exact = false, .soundAlways = false, .soundVoice = English1, .speaksWhenRight = true,
             .wrongSpoken = WrongSpoken::AsItIs, .firstCorrectCursor = 0, .typingHelp = RunHelp, .helpWhenShown = true,
             .questionInCounts = true, .readVoice = English1, .readsNoAnswer = false, .controlSpells = false, .focusVoice = English1,
             .enteredHeading = "Entered answer. ", .correctHeading = "Correct answer. ", .enteredStepVoice = English1,
             .homeAndEnd = true, .correctNeedsEntry = false},
     .screen = {false, Translate, Shown::Question, 230, {250, 310}, "Correct", "Mistake"},
     .keys = TypedInEnglish, .rows = BrowserRunSummary},
    {.menu = {ui::ModeNativeEnglish, "Native language - English", 200, "Native language English  ", "Native language English ",
              "Current selection. Native language English. "},
     .backToMenu = "Main menu, Native language English ",
     .browser = {FileFormat::Ntd, NtdResultsExtension, LoadNtdFile, NativeEnglishHelp, true, true},
     .run = {.asked = Asked::NativeQuestion, .askedVoice = Native,
             .repaintBeforeAsking = false, .nativeAnswer = false, .ignoresAltAlone = true, .edges = Edges::None,
             .namesEveryKey = true, .exact = false, .soundAlways = false, .soundVoice = Native, .speaksWhenRight = true,
             .wrongSpoken = WrongSpoken::SpaceWhenEmpty, .firstCorrectCursor = 1, .typingHelp = RunHelp,
             .helpWhenShown = true, .questionInCounts = false, .readVoice = English2, .readsNoAnswer = false, .controlSpells = false,
             .focusVoice = English2, .enteredHeading = "Entered answer. ", .correctHeading = "Correct answer, ",
             .enteredStepVoice = English2, .homeAndEnd = false, .correctNeedsEntry = true},
     .screen = {true, Translate, Shown::NativeQuestion, 230, {250, 310}, "Correct.", "Mistake."},
     .keys = TypedInEnglish, .rows = BrowserSummaryRun},
    {.menu = {ui::ModeListening, "Listening English words", 250, "Listening to english words ", "Listening to english words ",
              "Current selection. Listening to english words. "},
     .backToMenu = "Main menu, Listening to english words ",
     .browser = {FileFormat::Lew, ListeningResultsExtension, LoadLewFile, ListeningBrowserHelp, true, true},
     .run = {.asked = Asked::FirstAnswer, .askedVoice = English1, .repaintBeforeAsking = false,
             .nativeAnswer = false, .ignoresAltAlone = false, .edges = Edges::AfterKey, .namesEveryKey = false,
             .exact = true, .soundAlways = true, .soundVoice = English1, .speaksWhenRight = false,
             .wrongSpoken = WrongSpoken::SpelledWhenBlind, .firstCorrectCursor = 1, .typingHelp = ListeningHelp,
             .helpWhenShown = true, .questionInCounts = false, .readVoice = English1, .readsNoAnswer = true,
             .controlSpells = true, .focusVoice = English2, .enteredHeading = "Entered answer. ",
             .correctHeading = "Correct answer. ",
             .enteredStepVoice = English2, .homeAndEnd = false, .correctNeedsEntry = false},
     .screen = {true, "Listen and write or answer:", Shown::Heard, 160, {200, 260}, "Correct.", "Mistake."},
     .keys = TypedInEnglish, .rows = BrowserRunLoadError},
    {.menu = {ui::ModeEnglishNative, "English native-language*", 300, "English native language ", "English native language ",
              "Current selection. English native language. "},
     .backToMenu = "Main menu, English native language ",
     .browser = {FileFormat::Ntd, NtdResultsExtension, LoadNtdFile, EnglishNativeHelp, true, false},
     .run = {.asked = Asked::FirstAnswer, .askedVoice = English2,
             .repaintBeforeAsking = false, .nativeAnswer = true, .ignoresAltAlone = false, .edges = Edges::None,
             .namesEveryKey = false, .exact = false, .soundAlways = true, .soundVoice = Native, .speaksWhenRight = true,
             .wrongSpoken = WrongSpoken::AsItIs, .firstCorrectCursor = 1, .typingHelp = NativeAnswerHelp,
             .helpWhenShown = false, .questionInCounts = false, .readVoice = Native, .readsNoAnswer = false, .controlSpells = false,
             .focusVoice = Native, .enteredHeading = "", .correctHeading = "", .enteredStepVoice = Native,
             .homeAndEnd = false, .correctNeedsEntry = false},
     .screen = {true, Translate, Shown::FirstAnswer, 230, {250, 310}, "Correct.", "Mistake."},
     .keys = TypedInNative, .rows = BrowserSummaryRun},
}};

// Checks each record's mode against its place: Kinds[2], the listening record, must carry
// ui::ModeEnglishEnglish + 2. The mode must also be one that ui::isTestKind accepts, so that
// callers who ask that function first are sure to find a record.
constexpr bool indexedByMode() {
    for (std::size_t i = 0; i < Kinds.size(); ++i)
        if (Kinds[i].menu.mode != ui::ModeEnglishEnglish + static_cast<int>(i) || !ui::isTestKind(Kinds[i].menu.mode))
            return false;
    // The loop sees only the records that exist. This catches a mode added between the first and
    // the last without a record: the modes span 3 + 1 = 4 places, and the array must have as many.
    return Kinds.size() == ui::ModeEnglishNative - ui::ModeEnglishEnglish + 1;
}
// testKind finds a record by subtraction alone and does not compare modes, so a swapped pair would
// give a screen another kind's rules without any error at run time.
static_assert(indexedByMode(), "one record for each test kind, in the order of their ScreenModes");

// Both lists have seven places, so finding each reference stage exactly once leaves no room for a
// foreign one. An order with StageRun twice and no StageCorrect fails at StageRun, where seen
// becomes 2.
constexpr bool everyStageOnce(const StageOrder& order) {
    // The reference is tested too: the first kind uses it as its rows, so a stage repeated in it
    // would be counted twice and fail.
    for (int stage : BrowserRunSummary) {
        int seen = 0;
        for (int listed : order) seen += listed == stage ? 1 : 0;
        if (seen != 1) return false;
    }
    return true;
}
// Walks the kinds and not the StageOrder constants, so an order that no kind uses goes unchecked.
constexpr bool everyKindHasItsSevenScreens() {
    for (const TestKind& kind : Kinds)
        if (!everyStageOnce(kind.rows)) return false;
    return true;
}
static_assert(everyKindHasItsSevenScreens(), "each kind's rows hold each of its seven stages once");

}  // namespace

const TestKind& testKind(int mode) {
    // A mode below the first is caught as well: a difference of -1 becomes the largest
    // std::size_t, which at() refuses just like an index of 4.
    return Kinds.at(static_cast<std::size_t>(mode - ui::ModeEnglishEnglish));
}

ui::KeyHandler runStageKey(const TestKind& kind, int stage) {
    switch (stage) {
    case StageRun: return kind.keys.typing;
    case StageCorrect:
    // One handler serves both verdicts. Where they differ, as in the review of a mistake, the
    // handler looks at the form's ScreenStage itself.
    case StageMistake: return kind.keys.judged;
    // The summary's handler is the same for each kind, so it is not part of RunKeys.
    case StageFinished: return SummaryKey;
    // The browser, the load error and the progress page end here, although they stand in the
    // kind's rows.
    default: return nullptr;
    }
}

// The form's ScreenMode must be a test kind, or testKind throws before a button is looked at.
// Buttons other than left and right do nothing.
void ClickAsKey(ui::TForm1& form, window::MouseButton button, int, int) {
    // Looked up before the key is pressed, so the click goes to the handler of the stage the user
    // clicked on, even if that key then changes the stage.
    ui::KeyHandler key = runStageKey(testKind(form.ScreenMode), form.ScreenStage);
    if (button == window::MouseButton::Left) ui::pressKey(form, key, keymap::VK_RETURN);
    if (button == window::MouseButton::Right) ui::pressKey(form, key, keymap::VK_ESCAPE);
}

}  // namespace testruns
