#pragma once
// The shell is the form's owner: it works on the form kit's TForm1, screens and helpers as its own.

#include "parlomat/ui/drawing.h"

namespace shell {
using namespace ui;
}  // namespace shell
