/*
 * Paints the panel, text and title patterns that screens have in common, all into a bitmap's
 * canvas. The helpers communicate through the canvas state: pen, brush and font stay as the last
 * call left them, so a font has to be chosen before text is measured or drawn. DrawLoadError also
 * moves the form to its own stage.
 */
#include "parlomat/ui/drawing.h"

namespace ui {
namespace {

template <typename Text>
int firstMisfit(canvas::Bitmap& bitmap, Text text, int maxWidth) {
    if (text.empty()) return 0;
    int fits = canvas::fitLength(bitmap, text, maxWidth);
    // fitLength counts the characters that fit: 6 of 10 gives 7, the first one outside.
    return fits >= static_cast<int>(text.size()) ? 0 : fits + 1;
}

}  // namespace

void DrawFrame(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    int w = canvas::width(bitmap), h = canvas::height(bitmap);
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clBlack};
    // The black fill shows in the corners that the rounded panel leaves uncovered.
    canvas::fillRect(bitmap, {0, 0, w, h});
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clNavy};
    bitmap.canvas.pen = {canvas::PenStyle::Solid, canvas::clNavy, 1};
    canvas::roundRect(bitmap, {0, 0, w, h}, 50, 50);
}

constexpr std::string_view LoadErrorTitle = " TEST FILE LOAD ERRROR !!! ";
constexpr std::string_view LoadErrorPrompt = " Press any key !!! - to go back ";

BrailleLine LoadErrorBraille(const TForm1&) {
    // substr(1) drops each text's leading blank, and brailleLine trims the trailing ones, so a
    // single blank separates title and prompt.
    return brailleLine(brailleText(LoadErrorTitle.substr(1)), brailleText(LoadErrorPrompt.substr(1)));
}

void DrawLoadError(TForm1& form) {
    DrawFrame(form);
    auto& bitmap = form.BackBuffer;
    // DrawFrame leaves a solid navy brush, so it is cleared before the texts are drawn. Only size
    // and colour are set here; the typeface is the one the font already has.
    bitmap.canvas.brush.style = canvas::BrushStyle::Clear;
    canvas::setSize(bitmap.canvas.font, 21);
    bitmap.canvas.font.color = canvas::clBlack;
    canvas::textOut(bitmap, 276, 100, LoadErrorTitle);
    canvas::textOut(bitmap, 276, 150, LoadErrorPrompt);
    form.ScreenStage = StageLoadError;
}

int FitChars(canvas::Bitmap& bitmap, std::string_view text, int maxWidth) {
    return firstMisfit(bitmap, text, maxWidth);
}

// Native-language text is measured as it is drawn, in UTF-16.
int FitCharsWide(canvas::Bitmap& bitmap, std::u16string_view text, int maxWidth) {
    return firstMisfit(bitmap, text, maxWidth);
}

int halfWidth(const TForm1& form) {
    return canvas::width(form.BackBuffer) / 2;
}

int quarterWidth(const TForm1& form) {
    return canvas::width(form.BackBuffer) / 4;
}

void useFont(canvas::Bitmap& bitmap, std::string_view name, int size) {
    bitmap.canvas.brush.style = canvas::BrushStyle::Clear;
    bitmap.canvas.font.name = std::string(name);
    canvas::setSize(bitmap.canvas.font, size);
}

void shadowedText(canvas::Bitmap& bitmap, int x, int y, std::string_view text, canvas::Color colour,
                  canvas::Color shadow) {
    // The shadow goes first so that the coloured text lies over it. The point (x, y) is the
    // shadow's place, not the text's.
    bitmap.canvas.font.color = shadow;
    canvas::textOut(bitmap, x, y, text);
    bitmap.canvas.font.color = colour;
    canvas::textOut(bitmap, x + 2, y + 2, text);
}

void centredTitle(canvas::Bitmap& bitmap, int cx, int y, std::string_view shadow, std::string_view text) {
    // Only `text` is measured, and both strings are placed by its width: with a width of 101 and
    // cx 200 the text starts at 150 and the shadow at 145.
    int w = canvas::textWidth(bitmap, text);
    bitmap.canvas.font.color = canvas::clBlack;
    canvas::textOut(bitmap, cx - w / 2 - 5, y - 5, shadow);
    bitmap.canvas.font.color = canvas::clWhite;
    canvas::textOut(bitmap, cx - w / 2, y, text);
}

}  // namespace ui
