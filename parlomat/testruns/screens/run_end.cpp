#include "parlomat/testruns/screens/run_end.h"

#include "parlomat/editor/screens/memo_entry.h"
#include "parlomat/options/rules/keyboard_layouts.h"
#include "parlomat/testfiles/rules/file_access.h"
#include "parlomat/testruns/screens/kinds.h"
#include "parlomat/testruns/screens/run_engine.h"
#include "parlomat/testruns/rules/run_texts.h"

#include "platform/dialogs.h"

#include <string>
#include <string_view>

namespace testruns {
namespace {

constexpr std::string_view ResultsBoxKeys = "Press enter to try again, or escape to go on without saving. ";

// A results file that cannot be written is told in words with what the keys do, and tried
// again for as long as the user asks; going on keeps the run's outcome on screen unsaved.
void storeResults(ui::TForm1& form) {
    if (!form.run.SaveResultsOnEnd) return;
    for (;;) {
        auto outcome = testfiles::WriteResults(form.run.File.ResultsPath, form.TestFile, testfiles::Today());
        if (outcome.ok()) return;
        std::string failed = "The results could not be saved in " + outcome.message + ". ";
        if (ui::BlindMode(form)) ui::say(form, Voice::English1, failed + std::string(ResultsBoxKeys));
        speech::sendHeldRequests(form.speech);  // heard before the box waits for the user
        if (!dialogs::askTryAgain(*form.window, failed + "\n" + std::string(ResultsBoxKeys))) return;
    }
}

// The memo closes for good, and the file's layout gives way to the English one again.
void closeNativeEntry(ui::TForm1& form) {
    form.run.NativeEntry.clear();
    form.Memo1.Text.clear();
    editor::focusMemo(form, false);
    options::ActivateEnglishLayout(form.keyboard);
}

void sayEnd(ui::TForm1& form) {
    const auto& file = form.TestFile;
    ui::say(form, Voice::English1,
            EndMessage(form.run.File.HeaderRecordCount, file.MistakenRecords, file.DurationMinutes));
}

}  // namespace

void FinishTest(ui::TForm1& form) {
    auto& file = form.TestFile;
    const RunKind& kind = currentKind(form);
    form.run.EntryBuffer.clear();
    if (kind.nativeAnswer) closeNativeEntry(form);
    form.ScreenStage = ui::StageFinished;
    MeasureDuration(form);
    file.MistakenRecords = static_cast<std::uint16_t>(testfiles::CountMistakenRecords(file));
    storeResults(form);
    ui::askRepaint(form);
    sayEnd(form);
}

// Any key leaves the summary, and a blind user hears where it went.
bool SummaryKey(ui::TForm1& form, int, window::ShiftState) {
    form.run.EntryBuffer.clear();
    form.ScreenStage = ui::StageMenu;
    MeasureDuration(form);
    storeResults(form);
    ui::askRepaint(form);
    if (ui::BlindMode(form)) ui::say(form, Voice::English1, testKind(form.ScreenMode).backToMenu);
    testfiles::ResetTestFile(form.TestFile);
    return true;
}

}  // namespace testruns
