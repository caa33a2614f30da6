#pragma once
// One parlomat per program folder and per speech channel: a second copy would cross the first
// one's requests and overwrite its files.

#include "parlomat/shell/shell_form.h"

namespace shell {

inline constexpr const char* AlreadyRunning = "Parlomat is already running.";

// Claims the program folder (the current folder) and the speech channel for this process. When
// another copy holds either, the user hears a sound and reads AlreadyRunning in a message box,
// and the result is false: the caller ends without touching the channel or the files. The
// second copy cannot speak without taking the first one's speech server, so it does not.
bool ClaimSingleInstance(TForm1& form);

}  // namespace shell
