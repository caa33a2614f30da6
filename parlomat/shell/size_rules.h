#pragma once
// What a change of the window's size does: the minimum size, the bitmaps that follow the window,
// the browser's row count and the stretched background.

#include "parlomat/shell/shell_form.h"

namespace shell {

// 24 rows up to a height of 768, 30 up to 1023, 40 from 1024.
int browserRowsFor(int height);
// Picture 2 stretched over the whole of BackgroundBitmap.
void StretchBackground(TForm1& form);
// FormChangeBounds and FormResize: the window was resized to this client size.
void FormResize(TForm1& form, int width, int height);
// The system asks for the window's picture again.
void FormPaint(TForm1& form);

}  // namespace shell
