#pragma once
// The hand-over from a browser to the run: TestFile holds the chosen test, ready to be asked.

#include "parlomat/ui/form.h"

namespace testruns {

void BeginRun(ui::TForm1& form);

}  // namespace testruns
