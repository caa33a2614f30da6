#pragma once
// Speaking a text that holds a file name, with the English voice of menus and prompts. A name is
// spoken whole, whatever its letters: through the 8-bit channel when every character has a byte
// in the system code page, otherwise through the wide channel, and in pieces when the text is
// longer than the channel takes at once.

#include "parlomat/ui/form.h"

#include <string_view>

namespace testfiles {

void sayWithFileName(ui::TForm1& form, std::string_view before, std::string_view nameBytes,
                     std::string_view after = {});

}  // namespace testfiles
