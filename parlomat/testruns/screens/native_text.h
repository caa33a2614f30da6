#pragma once
// Native-language text on the test screens: drawn through StripBitmap in the native font with
// the loaded file's character set, white on navy, broken into lines with FitCharsWide, the
// second and later lines beginning with "-".

#include "parlomat/ui/form.h"

#include <string_view>

namespace testruns {

struct NativeMarks {
    bool caret = false;  // the caret "I" after the text
    int marker = 0;      // 1-based unit under which a red "_" stands; 0 for none
};

// Draws the text from y down, two lines to each 100-pixel strip, over what BackBuffer shows
// there.
void paintNativeText(ui::TForm1& form, std::u16string_view text, int y, NativeMarks marks);

}  // namespace testruns
