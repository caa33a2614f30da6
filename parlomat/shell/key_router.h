#pragma once
// FormKeyDown: every key goes to the key handler of the current (ScreenMode, ScreenStage), in a
// fixed order; a key that no handler consumes causes one repaint.

#include "parlomat/shell/shell_form.h"

namespace shell {

void FormKeyDown(TForm1& form, int key, window::ShiftState shift = {});

}  // namespace shell
