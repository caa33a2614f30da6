#include "parlomat/shell/screen_table.h"

#include "parlomat/help/screens/help_screen.h"
#include "parlomat/options/screens/options_screen.h"
#include "parlomat/editor/screens/new_file_screens.h"
#include "parlomat/shell/first_run.h"
#include "parlomat/shell/main_menu.h"
#include "parlomat/shell/mouse_screens.h"
#include "parlomat/testfiles/screens/browser_screen.h"
#include "parlomat/testfiles/screens/progress_page.h"
#include "parlomat/testruns/screens/english_run.h"
#include "parlomat/testruns/screens/native_run.h"
#include "parlomat/testruns/screens/summary_screen.h"
#include "parlomat/testruns/screens/run_end.h"
#include "parlomat/testruns/screens/run_screen.h"
#include "parlomat/ui/drawing.h"

#include <array>

namespace shell {
namespace {

using namespace ui;

// A test file that could not be loaded: the key only brings the menu back, which the router's
// final repaint shows.
bool leaveLoadError(TForm1& form, int, window::ShiftState) {
    form.ScreenStage = StageMenu;
    return false;
}

// In help the scroll bar serves the mouse, so it is there only with blind mode off.
bool helpPages(TForm1& form, int key, window::ShiftState shift) {
    form.ScrollBar1.Enabled = !BlindMode(form);
    form.ScrollBar1.Visible = !BlindMode(form);
    return help::HandleHelpKey(form, key, shift);
}

// The kind chooser takes every key and is always shown again.
bool kindChooser(TForm1& form, int key, window::ShiftState shift) {
    editor::HandleKindChooserKey(form, key, shift);
    PaintScreen(form);
    return true;
}

// The record editor of the kind being created.
bool recordEditor(TForm1& form, int key, window::ShiftState shift) {
    switch (form.wizard.NewFileKind) {
    case 1: return editor::HandleEnglishEditorKey(form, key, shift);
    case 2: return editor::HandleNativeEditorKey(form, key, shift);
    case 3: return editor::HandleListeningEditorKey(form, key, shift);
    default: return false;
    }
}

void paintRecordEditor(TForm1& form) {
    switch (form.wizard.NewFileKind) {
    case 2: return editor::PaintNativeEditor(form);
    case 3: return editor::PaintListeningEditor(form);
    default: return editor::PaintEnglishEditor(form);
    }
}

// The cursor's ticks: the prompt's, the browsing one and the answering one, in blind mode; the
// first run's prompt with blind mode off too.
constexpr Tick Prompt{sound::SfxTickPrompt};
constexpr Tick Browsing{sound::SfxTickBrowse};
constexpr Tick Answering{sound::SfxTickAnswer};
constexpr Tick FirstRun{sound::SfxTickPrompt, true};

// One test kind's rows. A handler that changes the stage and lets the key pass hands the key on
// to the new stage's row only when that row comes later in the table (FormKeyDown walks on from
// where it is): so the order of a kind's rows decides which screen may see a key twice. Each kind
// keeps the order it was built with (screen_table_test pins it). Today every handler of a test
// stage that changes the stage consumes its key, except the ways back to the menu (Escape, and
// any key on a load error), whose row comes first in the table: they fall through to the final
// repaint, which shows the menu.
// On a running test, its judged answer and its summary a click is Enter or Escape (clickAsKey).
constexpr ScreenRow browser(int mode) {
    return {.mode = mode, .stage = StageOpen, .key = testfiles::BrowseKey, .paint = nullptr,
            .braille = testfiles::BrowserBraille, .hover = hoverBrowser, .click = clickBrowser, .tick = Browsing};
}
// The progress page ignores the mouse and has no tick.
constexpr ScreenRow progressPage(int mode) {
    return {.mode = mode, .stage = StageProgress, .key = testfiles::ProgressPageKey, .paint = testfiles::PaintProgressPage,
            .braille = testfiles::ProgressPageBraille};
}
constexpr ScreenRow answerEntry(int mode, KeyHandler key) {
    return {.mode = mode, .stage = StageRun, .key = key, .paint = testruns::PaintTestScreen,
            .braille = testruns::TestScreenBraille, .click = clickAsKey, .tick = Answering};
}
constexpr ScreenRow feedback(int mode, int stage, KeyHandler key) {
    return {.mode = mode, .stage = stage, .key = key, .paint = testruns::PaintTestScreen,
            .braille = testruns::TestScreenBraille, .route = testruns::TestScreenRoute, .click = clickAsKey};
}
constexpr ScreenRow summary(int mode) {
    return {.mode = mode, .stage = StageFinished, .key = testruns::SummaryKey, .paint = testruns::PaintSummary,
            .braille = testruns::SummaryBraille, .click = clickAsKey};
}

// The kinds answered in English share their keys; the English-native kind has its own.
constexpr KeyHandler Typing = testruns::RunKey;
constexpr KeyHandler Judged = testruns::AnswerShownKey;
constexpr KeyHandler NativeTyping = testruns::NativeRunKey;
constexpr KeyHandler NativeJudged = testruns::NativeAnswerShownKey;
constexpr ScreenRow loadError(int mode) { return {mode, StageLoadError, leaveLoadError, DrawLoadError, LoadErrorBraille}; }

// The menu's row comes first: it serves every mode, because ScreenMode is its highlighted entry.
constexpr std::array Rows = {
    ScreenRow{.mode = AnyMode, .stage = StageMenu, .key = HandleMenuKey, .paint = PaintMainMenu, .braille = MenuBraille,
              .hover = hoverMainMenu, .click = clickMainMenu, .tick = Prompt},
    ScreenRow{.mode = ModeHelp, .stage = StageOpen, .key = helpPages, .paint = help::PaintHelp,
              .braille = help::HelpBraille, .hover = hoverHelp, .click = clickHelp},

    browser(ModeEnglishEnglish), answerEntry(ModeEnglishEnglish, Typing),
    feedback(ModeEnglishEnglish, StageCorrect, Judged), feedback(ModeEnglishEnglish, StageMistake, Judged),
    summary(ModeEnglishEnglish), loadError(ModeEnglishEnglish), progressPage(ModeEnglishEnglish),

    browser(ModeNativeEnglish), summary(ModeNativeEnglish), answerEntry(ModeNativeEnglish, Typing),
    feedback(ModeNativeEnglish, StageCorrect, Judged), feedback(ModeNativeEnglish, StageMistake, Judged),
    loadError(ModeNativeEnglish), progressPage(ModeNativeEnglish),

    browser(ModeListening), answerEntry(ModeListening, Typing), feedback(ModeListening, StageCorrect, Judged),
    feedback(ModeListening, StageMistake, Judged), loadError(ModeListening), summary(ModeListening),
    progressPage(ModeListening),

    browser(ModeEnglishNative), summary(ModeEnglishNative), answerEntry(ModeEnglishNative, NativeTyping),
    feedback(ModeEnglishNative, StageCorrect, NativeJudged), feedback(ModeEnglishNative, StageMistake, NativeJudged),
    loadError(ModeEnglishNative), progressPage(ModeEnglishNative),

    ScreenRow{.mode = ModeCreateFile, .stage = StageOpen, .key = kindChooser, .paint = editor::PaintKindChooser,
              .braille = editor::KindChooserBraille, .hover = hoverKindChooser, .click = clickKindChooser,
              .tick = Browsing},
    ScreenRow{.mode = ModeCreateFile, .stage = StageRun, .key = editor::HandleNameEntryKey,
              .paint = editor::PaintNameEntry, .braille = editor::NameEntryBraille, .click = clickNameEntry,
              .tick = Browsing},
    ScreenRow{.mode = ModeCreateFile, .stage = StageEdit, .key = recordEditor, .paint = paintRecordEditor,
              .braille = editor::EditorBraille, .tick = Answering},
    ScreenRow{.mode = ModeOptions, .stage = StageOpen, .key = options::HandleOptionsKey, .paint = options::PaintOptions,
              .braille = options::OptionsBraille, .hover = hoverOptions, .click = clickOptions},
    ScreenRow{.mode = ModeBlindQuestion, .stage = StageOpen, .key = HandleBlindQuestionKey, .paint = PaintBlindQuestion,
              .braille = BlindQuestionBraille, .hover = hoverBlindQuestion, .click = clickBlindQuestion,
              .blindMouse = true, .tick = FirstRun},
    ScreenRow{.mode = ModeLanguageChoice, .stage = StageOpen, .key = HandleLanguageChooserKey,
              .paint = PaintLanguageChooser, .braille = LanguageChooserBraille, .tick = FirstRun},
    ScreenRow{.mode = ModeLanguageIntro, .stage = StageOpen, .key = nullptr, .paint = PaintLanguageChooser,
              .braille = LanguageChooserBraille, .tick = FirstRun},
};

}  // namespace

std::span<const ScreenRow> ScreenTable() {
    return Rows;
}

const ScreenRow* screenRow(int mode, int stage) {
    for (const ScreenRow& row : Rows)
        if (matches(row, mode, stage)) return &row;
    return nullptr;
}

}  // namespace shell
