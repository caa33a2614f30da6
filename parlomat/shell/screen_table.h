#pragma once
// The table of screens in routing order: FormKeyDown gives a key to the handler of every row that
// matches the current pair until one consumes it, and PaintScreen draws with the painter of the
// first row that matches.

#include "parlomat/ui/screen_row.h"

#include <span>

namespace shell {

std::span<const ui::ScreenRow> ScreenTable();
// The first row for the pair; nullptr when no screen has it.
const ui::ScreenRow* screenRow(int mode, int stage);

}  // namespace shell
