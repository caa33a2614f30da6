#include "parlomat/testfiles/screens/browser_screen.h"

#include "common/speech_channel.h"
#include "parlomat/importing/import_folder.h"
#include "parlomat/options/rules/keyboard_layouts.h"
#include "parlomat/testfiles/screens/browser_files.h"
#include "parlomat/testfiles/screens/browser_progress.h"
#include "parlomat/testfiles/screens/browser_speech.h"
#include "parlomat/testfiles/rules/file_names.h"
#include "platform/keymap.h"
#include "platform/trash.h"

#include <system_error>

namespace testfiles {
namespace {

using namespace keymap;
using Move = BrowsePosition (*)(BrowsePosition, int);

constexpr int SummaryDelaySeconds = 5;
constexpr std::chrono::milliseconds ImportBudget{1500};

bool shiftAlone(window::ShiftState shift) {
    return shift.shift && !shift.ctrl && !shift.alt && !shift.rightAlt;
}

BrowsePosition& storedPosition(ui::TForm1& form) {
    return form.browser.BrowsePositions[static_cast<std::size_t>(form.ScreenMode)];
}

// The highlighted file, when its name is of the kind's format.
bool highlightsKindFile(const ui::TForm1& form) {
    return FormatOfName(highlightedName(form)) == browsedKind(form).browser.format;
}

void move(ui::TForm1& form, Move step) {
    placeList(form, step(listPosition(form), lastFileIndex(form)));
    LoadPreview(form, true);
    DrawBrowser(form);
    storedPosition(form) = listPosition(form);
}

void sayCurrentFile(ui::TForm1& form) {
    std::string count = ", " + std::to_string(lastFileIndex(form)) + " files. ";
    sayWithFileName(form, "Current file ", BaseName(highlightedName(form)), count);
}

// Deleted at once, without asking; the results file stays. A file that cannot be deleted stays
// listed, and a blind user hears that it is still there.
void deleteHighlighted(ui::TForm1& form) {
    std::string name(highlightedName(form));
    std::error_code error;
    auto path = pathInWorkFolder(form, name);
    if (!highlightsKindFile(form) || !std::filesystem::exists(std::filesystem::symlink_status(path, error))) return;
    // Into the desktop's trash, not unlinked: one stray key must not lose a file for good.
    bool removed = trash::moveToTrash(path);
    if (ui::BlindMode(form))
        sayWithFileName(form, "Delete file ", BaseName(name), removed ? "" : ". The file could not be deleted. ");
    ListBrowserFiles(form);
    placeList(form, BroughtIntoList({0, 1}, lastFileIndex(form)));
    LoadPreview(form, false);
    DrawBrowser(form);
}

// The native-language answer entry is closed, and the keyboard is English again.
void closeNativeEntry(ui::TForm1& form) {
    form.Memo1.Text.clear();
    form.Memo1.Visible = false;
    options::UseEnglishLayout(form.keyboard, form.options);
}

// Not consumed, so that the router's repaint shows the menu.
bool leave(ui::TForm1& form) {
    form.ScreenStage = ui::StageMenu;
    if (ui::BlindMode(form)) ui::say(form, ui::Voice::English1, browsedKind(form).backToMenu);
    if (form.ScreenMode == ui::ModeEnglishNative) closeNativeEntry(form);
    return false;
}

constexpr std::string_view NoRetestHere = "Retests are made in the other kinds. ";
constexpr std::string_view NoResultsYet = "This file has no results yet: press enter to start the test. ";
constexpr std::string_view RetestHelp = "Shift and Enter repeats the records you got wrong last time. ";
constexpr std::string_view ProgressHelp =
    "Function three tells your progress with this file; function four reviews what is due. ";

// Shift+Enter where no retest can start is told why; the information keys speak in every mode.
void retest(ui::TForm1& form) {
    if (!browsedKind(form).browser.offersRetest) return ui::say(form, ui::Voice::English1, NoRetestHere);
    if (StartRetest(form)) return;
    if (highlightsKindFile(form)) ui::say(form, ui::Voice::English1, NoResultsYet);
}

bool enter(ui::TForm1& form, window::ShiftState shift) {
    if (shiftAlone(shift)) retest(form);
    else StartTestFromBrowser(form);
    return true;
}

void sayHelp(ui::TForm1& form) {
    const BrowserKind& kind = browsedKind(form).browser;
    ui::say(form, ui::Voice::English1,
            std::string(kind.help) + std::string(kind.offersRetest ? RetestHelp : "") + std::string(ProgressHelp));
}

Move moveOfKey(int key) {
    switch (key) {
    case VK_UP: return SelectPrevious;
    case VK_DOWN: return SelectNext;
    case VK_PRIOR: return PagePrevious;
    case VK_NEXT: return PageNext;
    default: return nullptr;
    }
}

}  // namespace

// Word lists waiting in the import folder become test files before the list is read.
void OpenBrowser(ui::TForm1& form) {
    ui::play(form, sound::SfxOpenTest);
    std::string imported = importing::ImportWaitingLists(form.WorkFolder, form.options.settings.NativeLanguage,
                                                         form.browser.ImportTold, ImportBudget);
    ShowBrowser(form);
    // The import's sentence holds list names, so it goes as name bytes.
    if (ui::BlindMode(form)) sayWithFileName(form, "", imported + "Open file " + SpeakableName(BaseName(highlightedName(form))));
}

void ShowBrowser(ui::TForm1& form) {
    form.ScreenStage = ui::StageOpen;
    ListBrowserFiles(form);
    placeList(form, BroughtIntoList(storedPosition(form), lastFileIndex(form)));
    LoadPreview(form, false);
    DrawBrowser(form);
}

bool BrowseKey(ui::TForm1& form, int key, window::ShiftState shift) {
    if (Move step = moveOfKey(key)) {
        move(form, step);
        return true;
    }
    if (key == VK_RETURN) return enter(form, shift);
    if (key == VK_F8 && !shiftAlone(shift)) deleteHighlighted(form);
    else if (key == VK_F1) sayHelp(form);
    else if (key == VK_F2) sayCurrentFile(form);
    else if (key == VK_F3) SayFileProgress(form);
    else if (key == VK_F4) StartDueReview(form);
    else if (key == VK_ESCAPE) return leave(form);
    else return false;
    return true;
}

void ListBrowserFiles(ui::TForm1& form) {
    form.browser.FileList = ListTestFiles(form.WorkFolder, browsedKind(form).browser.format);
}

// The file's own extension decides how it is read, whatever the browser's kind.
void LoadPreview(ui::TForm1& form, bool speak) {
    std::string_view name = highlightedName(form);
    FileFormat format = FormatOfName(name);
    form.browser.preview = ReadPreview(pathInWorkFolder(form, name), format);
    if (speak && format != FileFormat::None && ui::BlindMode(form))
        sayWithFileName(form, "", SpeakableName(BaseName(name)));
}

void PreviewSpeech(ui::TForm1& form) {
    if (form.ArrowIdleSeconds != SummaryDelaySeconds || !ui::BlindMode(form)) return;
    if (!browsedKind(form).browser.speaksSummary) return;
    std::string summary = PreviewSummary(form.browser.preview);
    if (!summary.empty()) ui::say(form, ui::Voice::English1, summary);
}

}  // namespace testfiles
