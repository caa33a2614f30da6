#include "parlomat/testfiles/screens/browser_screen.h"

#include "parlomat/testfiles/screens/browser_files.h"
#include "parlomat/testfiles/rules/file_names.h"
#include "parlomat/testruns/screens/begin_run.h"

namespace testfiles {
namespace {

constexpr std::string_view LoadErrorSpoken = "The test file could not be loaded. Press any key to go back. ";

// The highlighted file when it is of the kind's format, with its results path set; empty when
// nothing of the kind is highlighted.
std::optional<Path> chosenFile(ui::TForm1& form) {
    std::string_view name = highlightedName(form);
    const BrowserKind& kind = browsedKind(form).browser;
    if (FormatOfName(name) != kind.format) return std::nullopt;
    Path path = pathInWorkFolder(form, name);
    form.browser.ResultsPath = ResultsPathFor(path.string(), kind.resultsExtension);
    return path;
}

// The run is told which file it asks and where its results go; a retest leaves them as they were.
void beginRun(ui::TForm1& form, bool saveResultsOnEnd) {
    const TestHeader& header = form.browser.preview.header;
    form.run.File = {std::string(BaseName(highlightedName(form))), form.browser.ResultsPath, header.HeaderDescription,
                     header.HeaderRecordCount};
    form.run.SaveResultsOnEnd = saveResultsOnEnd;
    testruns::BeginRun(form);
    ui::askRepaint(form);
}

// Only the mistaken records are asked again, or all of them when the last run had none.
void prepareRetest(TestFile& file) {
    if (!PrepareRetest(file)) ClearTestFile(file, TestFilePart::Mistakes);
}

}  // namespace

// A fresh test, with nothing left of the last one in the editor or the run.
void ResetTest(ui::TForm1& form) {
    ResetTestFile(form.TestFile);
    form.editorCursor = {};
    form.run.CurrentRecord = 0;
    form.run.RecordTitles.clear();
}

// The load-error screen, which the next key leaves; a blind user hears it too.
void ShowLoadError(ui::TForm1& form) {
    form.ScreenStage = ui::StageLoadError;
    ui::askRepaint(form);
    if (ui::BlindMode(form)) ui::say(form, ui::Voice::English1, LoadErrorSpoken);
}

void StartTestFromBrowser(ui::TForm1& form) {
    auto path = chosenFile(form);
    if (!path) return ui::askRepaint(form);
    ResetTest(form);
    if (!browsedKind(form).browser.load(*path, form.TestFile).ok()) return ShowLoadError(form);
    beginRun(form, true);
}

bool StartRetest(ui::TForm1& form) {
    if (!browsedKind(form).browser.offersRetest) return false;
    auto path = chosenFile(form);
    if (!path || !std::filesystem::exists(form.browser.ResultsPath)) return false;
    ResetTest(form);
    bool loaded = browsedKind(form).browser.load(*path, form.TestFile).ok() &&
                  ReadResults(form.browser.ResultsPath, form.TestFile).ok();
    if (!loaded) {
        ShowLoadError(form);
        return true;
    }
    prepareRetest(form.TestFile);
    beginRun(form, false);
    return true;
}

}  // namespace testfiles
