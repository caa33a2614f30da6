#pragma once
// The key handlers of a running test answered in English (the English-English, native-English
// and listening kinds): typing the answer (StageRun) and the judged answer (StageCorrect,
// StageMistake). Each returns whether it consumed the key; a key it lets pass ends in the
// router's repaint.

#include "parlomat/ui/form.h"

namespace testruns {

bool RunKey(ui::TForm1& form, int key, window::ShiftState shift);
bool AnswerShownKey(ui::TForm1& form, int key, window::ShiftState shift);

}  // namespace testruns
