#pragma once
// Walking through a wrong answer character by character, by ear: Up and Down choose the entered
// or the correct answer, Left and Right (and Home and End where the kind has them) move within
// it, F3 reads it and F4 spells it. Answers typed in English are 8-bit texts; native-language
// answers are reviewed in the native voice, unit by unit.

#include "parlomat/ui/form.h"

namespace testruns {

// One key of the review in StageMistake (blind mode); other keys do nothing.
void ReviewKey(ui::TForm1& form, int key);
// The review moves to the 1-based `position` of the entered (focus 1) or the correct answer
// (focus 2), within it, and speaks that letter as the arrow keys do.
void ReviewLetter(ui::TForm1& form, int focus, int position);

}  // namespace testruns
