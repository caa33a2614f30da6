#pragma once
// Drawing helpers that every painter shares: the standard panel, the load-error screen, text
// fitting, and the font and title set-ups that the screens repeat.

#include "parlomat/ui/form.h"

#include <string_view>

namespace ui {

// Black, then a navy rounded panel over the whole of BackBuffer.
void DrawFrame(TForm1& form);
// The screen of a test file that could not be loaded; sets StageLoadError.
void DrawLoadError(TForm1& form);
BrailleLine LoadErrorBraille(const TForm1& form);

// 0 when the text is empty or fits within maxWidth in the bitmap's current font; otherwise the
// 1-based position of the first character that no longer fits.
int FitChars(canvas::Bitmap& bitmap, std::string_view text, int maxWidth);
int FitCharsWide(canvas::Bitmap& bitmap, std::u16string_view text, int maxWidth);

// Half and quarter of BackBuffer's width, truncated.
int halfWidth(const TForm1& form);
int quarterWidth(const TForm1& form);

// The face and size that a painter's next texts use, drawn over what is there (clear brush).
void useFont(canvas::Bitmap& bitmap, std::string_view name, int size);
// The text in the shadow colour, then in its own colour 2 pixels to the right and down.
void shadowedText(canvas::Bitmap& bitmap, int x, int y, std::string_view text, canvas::Color colour,
                  canvas::Color shadow);
// Text centred on cx: `shadow` in black 5 pixels left and up, then `text` in white.
void centredTitle(canvas::Bitmap& bitmap, int cx, int y, std::string_view shadow, std::string_view text);

}  // namespace ui
