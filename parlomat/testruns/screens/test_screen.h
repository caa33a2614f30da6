#pragma once
// The screen of a running test, in the layout of its kind: the question (never shown in the
// listening kind, whose word is only heard), the answer being typed with its caret, and after
// Enter the verdict, the correct answer and the review marker.

#include "parlomat/ui/form.h"

namespace testruns {

void PaintTestScreen(ui::TForm1& form);

}  // namespace testruns
