#pragma once
// The two timers: Timer1 every second (the end of the first-run instructions, idle counters,
// blinking and the tick sounds that tell a blind user which kind of screen waits, a repaint) and
// Timer2 every 20 ms (the title animation of the main menu).

#include "parlomat/shell/shell_form.h"

namespace shell {

void Timer1Timer(TForm1& form);
void Timer2Timer(TForm1& form);

// The tick heard on the current screen, 0 for none.
int tickSound(int mode, int stage, bool blindMode);

}  // namespace shell
