#pragma once
// Starting a test run once the browser has loaded the file into form.TestFile, prepared its
// Answered flags and told form.run where the file came from.

#include "parlomat/ui/form.h"

namespace testruns {

// Puts the loaded test into StageRun, asks the first question and starts the clock.
void BeginRun(ui::TForm1& form);

}  // namespace testruns
