#pragma once
// The window's events, handed to the form's handlers.

#include "parlomat/shell/shell_form.h"

namespace shell {

window::Handlers makeHandlers(TForm1& form);

}  // namespace shell
