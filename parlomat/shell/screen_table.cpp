#include "parlomat/shell/screen_table.h"

#include "parlomat/help/screens/help_screen.h"
#include "parlomat/options/screens/options_screen.h"
#include "parlomat/editor/screens/new_file_screens.h"
#include "parlomat/shell/first_run.h"
#include "parlomat/shell/main_menu.h"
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

// One test kind's rows. A handler that changes the stage and lets the key pass hands the key on
// to the new stage's row only when that row comes later in the table (FormKeyDown walks on from
// where it is): so the order of a kind's rows decides which screen may see a key twice. Each kind
// keeps the order it was built with (screen_table_test pins it). Today every handler of a test
// stage that changes the stage consumes its key, except the ways back to the menu (Escape, and
// any key on a load error), whose row comes first in the table: they fall through to the final
// repaint, which shows the menu.
constexpr ScreenRow browser(int mode) { return {mode, StageOpen, testfiles::BrowseKey, nullptr, testfiles::BrowserBraille}; }
constexpr ScreenRow progressPage(int mode) {
    return {mode, StageProgress, testfiles::ProgressPageKey, testfiles::PaintProgressPage, testfiles::ProgressPageBraille};
}
constexpr ScreenRow answerEntry(int mode, KeyHandler key) {
    return {mode, StageRun, key, testruns::PaintTestScreen, testruns::TestScreenBraille};
}
constexpr ScreenRow feedback(int mode, int stage, KeyHandler key) {
    return {mode, stage, key, testruns::PaintTestScreen, testruns::TestScreenBraille, testruns::TestScreenRoute};
}
constexpr ScreenRow summary(int mode) {
    return {mode, StageFinished, testruns::SummaryKey, testruns::PaintSummary, testruns::SummaryBraille};
}

// The kinds answered in English share their keys; the English-native kind has its own.
constexpr KeyHandler Typing = testruns::RunKey;
constexpr KeyHandler Judged = testruns::AnswerShownKey;
constexpr KeyHandler NativeTyping = testruns::NativeRunKey;
constexpr KeyHandler NativeJudged = testruns::NativeAnswerShownKey;
constexpr ScreenRow loadError(int mode) { return {mode, StageLoadError, leaveLoadError, DrawLoadError, LoadErrorBraille}; }

// The menu's row comes first: it serves every mode, because ScreenMode is its highlighted entry.
constexpr std::array Rows = {
    ScreenRow{AnyMode, StageMenu, HandleMenuKey, PaintMainMenu, MenuBraille},
    ScreenRow{ModeHelp, StageOpen, helpPages, help::PaintHelp, help::HelpBraille},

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

    ScreenRow{ModeCreateFile, StageOpen, kindChooser, editor::PaintKindChooser, editor::KindChooserBraille},
    ScreenRow{ModeCreateFile, StageRun, editor::HandleNameEntryKey, editor::PaintNameEntry, editor::NameEntryBraille},
    ScreenRow{ModeCreateFile, StageEdit, recordEditor, paintRecordEditor, editor::EditorBraille},
    ScreenRow{ModeOptions, StageOpen, options::HandleOptionsKey, options::PaintOptions, options::OptionsBraille},
    ScreenRow{ModeBlindQuestion, StageOpen, HandleBlindQuestionKey, PaintBlindQuestion, BlindQuestionBraille},
    ScreenRow{ModeLanguageChoice, StageOpen, HandleLanguageChooserKey, PaintLanguageChooser, LanguageChooserBraille},
    ScreenRow{ModeLanguageIntro, StageOpen, nullptr, PaintLanguageChooser, LanguageChooserBraille},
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
