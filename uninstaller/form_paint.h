#pragma once
// Drawing the form: everything goes into OffScreen, which is then copied to the window at once.

#include "uninstaller/uninstaller_form.h"

namespace uninstaller {

void PaintForm(Form& form);

}  // namespace uninstaller
