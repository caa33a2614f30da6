#pragma once
// The screen of a running English-English test: the question, the answer being typed with its
// caret, and after Enter the verdict, the correct answer and the review marker.

#include "parlomat/ui/form.h"

namespace testruns {

void PaintEnglishTest(ui::TForm1& form);

}  // namespace testruns
