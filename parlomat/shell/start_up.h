#pragma once
// Start-up and shut-down of the main program.

#include "parlomat/shell/shell_form.h"

namespace shell {

// The start-up sequence on a new form, whose starting values are TForm1's own; the window is shown
// with its first screen before the first spoken request. False when the program must end (the
// message has been shown).
bool FormCreate(TForm1& form);
// FormCreate, once this is the only copy of the program in its folder and on its channel, with an
// error it raises reported by the error dialog (and spoken in blind mode). False when the program
// must end: the speech server it started has been told to end.
bool StartProgram(TForm1& form);
// Pictures 1..16 and the built-in music, from the program's resources; again on F5.
void LoadPictures(TForm1& form);
// Timers off, the speech server told to end, the goodbye sound to its end.
void ShutDown(TForm1& form);
// ShutDown, then the event loop ends and the process exits with code 1.
void endProgram(TForm1& form);
// The window is being closed by the user: the same as leaving by the menu.
void FormClose(TForm1& form);

}  // namespace shell
