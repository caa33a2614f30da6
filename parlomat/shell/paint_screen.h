#pragma once
// The drawing pipeline: every screen is drawn into BackBuffer by the painter of the current
// (ScreenMode, ScreenStage) and then copied to the window in one operation.

#include "parlomat/shell/form.h"

#include <string_view>

namespace shell {

void PaintScreen(TForm1& form);
// Black, then a navy rounded panel over the whole of BackBuffer.
void DrawFrame(TForm1& form);
// The screen of a test file that could not be loaded; sets StageLoadError.
void DrawLoadError(TForm1& form);

// 0 when the text is empty or fits within maxWidth in the bitmap's current font; otherwise the
// 1-based position of the first character that no longer fits.
int FitChars(canvas::Bitmap& bitmap, std::string_view text, int maxWidth);
int FitCharsWide(canvas::Bitmap& bitmap, std::u16string_view text, int maxWidth);

// Half and quarter of BackBuffer's width, truncated.
int halfWidth(const TForm1& form);
int quarterWidth(const TForm1& form);
// The text in the shadow colour, then in its own colour 2 pixels to the right and down.
void shadowedText(canvas::Bitmap& bitmap, int x, int y, std::string_view text, canvas::Color colour,
                  canvas::Color shadow);

}  // namespace shell
