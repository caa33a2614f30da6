#pragma once
// The summary shown when a test has ended, for every kind: the file, its description, the
// questions, the records answered wrongly and the minutes, and "Press any key." blinking.

#include "parlomat/ui/form.h"

namespace testruns {

void PaintSummary(ui::TForm1& form);
// The figures and the prompt.
ui::BrailleLine SummaryBraille(const ui::TForm1& form);

}  // namespace testruns
