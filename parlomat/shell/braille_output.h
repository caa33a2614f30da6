#pragma once
// The braille display beside the window: connected at start without waiting for it, and kept to
// the screen's line once a turn of the event loop, after the handlers, so whatever a handler
// changes is on the display at once without a call of its own.

#include "parlomat/shell/shell_form.h"

namespace shell {

void StartBraille(TForm1& form);
// The display's keys first (panning, routing), then the line of the screen as it is now.
void FollowBraille(TForm1& form);
// The line of the screen as it is now, written only when the cells changed. A repaint writes it
// too, before the speech that waited for the picture, so the cells come with the pixels.
void ShowBrailleLine(TForm1& form);

}  // namespace shell
