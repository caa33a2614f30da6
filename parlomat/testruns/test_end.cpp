/*
 * Ends a run in two steps: FinishTest computes, stores and speaks the results and shows the
 * summary, and SummaryKey returns to the menu. Duration and mistakes are set before storeResults
 * and EndMessage, which read them.
 */
#include "parlomat/testruns/test_end.h"

#include "parlomat/testfiles/test_file_io.h"
#include "parlomat/testruns/run_engine.h"
#include "parlomat/testruns/run_texts.h"

#include <stdexcept>

namespace testruns {
namespace {

void storeResults(ui::TForm1& form) {
    if (!form.run.SaveResultsOnEnd) return;
    // A failed write throws, so the caller's remaining steps, such as the spoken message, are
    // skipped.
    auto outcome = testfiles::WriteResults(form.run.File.ResultsPath, form.TestFile, testfiles::Today());
    if (!outcome.ok()) throw std::runtime_error(outcome.message);
}

}  // namespace

void FinishTest(ui::TForm1& form) {
    auto& file = form.TestFile;
    form.run.EntryBuffer.clear();
    form.ScreenStage = ui::StageFinished;
    MeasureDuration(form);
    file.MistakenRecords = static_cast<std::uint16_t>(testfiles::CountMistakenRecords(file));
    storeResults(form);
    sayWithVoice1(form, EndMessage(form.run.File.HeaderRecordCount, file.MistakenRecords, file.DurationMinutes));
    ui::PaintScreen(form);
}

bool SummaryKey(ui::TForm1& form, int, window::ShiftState) {
    form.run.EntryBuffer.clear();
    form.ScreenStage = ui::StageMenu;
    MeasureDuration(form);
    storeResults(form);
    ui::PaintScreen(form);
    // Comes last, because storing still needs the records.
    testfiles::ResetTestFile(form.TestFile);
    return true;
}

}  // namespace testruns
