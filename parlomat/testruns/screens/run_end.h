#pragma once
// The end of a test: the run measured, its results stored beside the test file (unless it was a
// retest), the end message spoken and the summary shown until a key returns to the main menu.

#include "parlomat/ui/form.h"

namespace testruns {

// Ends the run once every record has been answered correctly. A results file that cannot be
// written raises std::runtime_error naming it, after the summary stage has been entered.
void FinishTest(ui::TForm1& form);

// Any key on the summary: the results are written again with the time spent on it, and the
// main menu comes back. The key is consumed.
bool SummaryKey(ui::TForm1& form, int key, window::ShiftState shift);

}  // namespace testruns
