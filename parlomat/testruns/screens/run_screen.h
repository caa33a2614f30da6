#pragma once
// The screen of a running test, in the layout of its kind: the question (never shown in the
// listening kind, whose word is only heard), the answer being typed with its caret, and after
// Enter the verdict, the correct answer and the review marker.

#include "parlomat/ui/form.h"

namespace testruns {

void PaintTestScreen(ui::TForm1& form);
// The next picture changes only on the lines of the answer typed in English, where its caret is too.
void RepaintEntry(ui::TForm1& form);
// While typing: the question, then the answer with the cursor at the typing position. After
// judging: the verdict and the correct answer; in the review, the reviewed answer with the cursor
// under the reviewed letter.
ui::BrailleLine TestScreenBraille(const ui::TForm1& form);
// In the review a routing key moves the review to that letter of the line (of the correct answer
// on the verdict's line) and speaks it as the arrow keys do.
void TestScreenRoute(ui::TForm1& form, int character);

}  // namespace testruns
