#pragma once
// The drawing pipeline behind PaintScreen: the painter of the current (ScreenMode, ScreenStage)
// draws into BackBuffer, the title, the scroll bar and the speech notice go over it, and the
// picture is copied to the window in one operation; only the parts a handler named (repaintOnly),
// when it did.

#include "parlomat/shell/shell_form.h"

namespace shell {

// What PaintScreen runs; FormCreate installs it in the form.
void paintPipeline(TForm1& form);

}  // namespace shell
