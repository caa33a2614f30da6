#pragma once
// Walking through a wrong answer character by character, by ear: Up and Down choose the entered
// or the correct answer, Home, End, Left and Right move within it, F3 reads it and F4 spells it.

#include "parlomat/ui/form.h"

namespace testruns {

// One key of the review in StageMistake (blind mode); other keys do nothing.
void ReviewKey(ui::TForm1& form, int key);

}  // namespace testruns
