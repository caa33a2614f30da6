#pragma once
// A settings file that could not be read is told at start-up and shown on the first-run screens,
// with what will happen to it.

#include "parlomat/shell/shell_form.h"

namespace shell {

inline constexpr const char* SettingsUnreadable =
    "The settings could not be read. They will be replaced when you choose the native language. ";

// One line in the corner of the speech notice (above it when both are shown), on the first-run
// screens of a start whose settings were damaged.
void PaintSettingsNotice(TForm1& form);

}  // namespace shell
