#pragma once
// One parlomat per program folder and per speech channel: a second copy would cross the first
// one's requests and overwrite its files.

#include "parlomat/shell/shell_form.h"

namespace shell {

inline constexpr const char* AlreadyRunning = "Parlomat is already running. ";

// Claims the program folder (the current folder) and the speech channel for this process, and
// then listens for later copies. When another copy holds either, this one tells the running copy
// (which says AlreadyRunning) and the result is false: the caller ends at once, without touching
// the channel or the files. Only when the running copy cannot be told does this one say it, on
// the terminal and by a sound.
bool ClaimSingleInstance(TForm1& form);

// A later copy was started: this one comes to the front and says so, in either mode.
void AnswerLaterCopy(TForm1& form);

}  // namespace shell
