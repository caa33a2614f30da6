#include "parlomat/shell/paint_screen.h"

#include "parlomat/shell/first_run.h"
#include "parlomat/shell/main_menu.h"
#include "parlomat/shell/pending_areas.h"

namespace shell {
namespace {

void paintCurrentScreen(TForm1& form) {
    if (form.ScreenStage == StageMenu) return PaintMainMenu(form);
    if (isTestKind(form.ScreenMode) && form.ScreenStage == StageLoadError) return DrawLoadError(form);
    if (form.ScreenMode == ModeBlindQuestion) return PaintBlindQuestion(form);
    if (form.ScreenMode == ModeLanguageChoice || form.ScreenMode == ModeLanguageIntro)
        return PaintLanguageChooser(form);
    PaintPendingArea(form);
}

// Without speech the user is told why on every screen, in the bottom-right corner, large enough
// for low vision.
void paintSpeechNotice(TForm1& form) {
    if (form.speech.available) return;
    std::string_view notice = speech::faultNotice(form.speech.fault);
    if (notice.empty()) notice = speech::faultNotice(speech::SpeechFault::NotStarted);
    auto& bitmap = form.BackBuffer;
    bitmap.canvas.brush.style = canvas::BrushStyle::Clear;
    bitmap.canvas.font.name = "times new roman";
    canvas::setSize(bitmap.canvas.font, 28);
    bitmap.canvas.font.color = canvas::clRed;
    int x = canvas::width(bitmap) - canvas::textWidth(bitmap, notice) - 30;
    canvas::textOut(bitmap, std::max(x, 10), canvas::height(bitmap) - 48, notice);
}

template <typename Text>
int firstMisfit(canvas::Bitmap& bitmap, Text text, int maxWidth) {
    if (text.empty()) return 0;
    int fits = canvas::fitLength(bitmap, text, maxWidth);
    return fits >= static_cast<int>(text.size()) ? 0 : fits + 1;
}

}  // namespace

int halfWidth(const TForm1& form) {
    return canvas::width(form.BackBuffer) / 2;
}

int quarterWidth(const TForm1& form) {
    return canvas::width(form.BackBuffer) / 4;
}

void shadowedText(canvas::Bitmap& bitmap, int x, int y, std::string_view text, canvas::Color colour,
                  canvas::Color shadow) {
    bitmap.canvas.font.color = shadow;
    canvas::textOut(bitmap, x, y, text);
    bitmap.canvas.font.color = colour;
    canvas::textOut(bitmap, x + 2, y + 2, text);
}

void PaintScreen(TForm1& form) {
    form.TickEnabled = true;
    int cx = halfWidth(form);
    form.PaintBusy = true;
    paintCurrentScreen(form);
    if (form.ScreenStage == StageMenu) canvas::draw(form.BackBuffer, cx + 25, 350, form.TitleBitmap);
    paintSpeechNotice(form);
    window::present(*form.window, form.BackBuffer);
    form.PaintBusy = false;
}

void DrawFrame(TForm1& form) {
    auto& bitmap = form.BackBuffer;
    int w = canvas::width(bitmap), h = canvas::height(bitmap);
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clBlack};
    canvas::fillRect(bitmap, {0, 0, w, h});
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clNavy};
    bitmap.canvas.pen = {canvas::PenStyle::Solid, canvas::clNavy, 1};
    canvas::roundRect(bitmap, {0, 0, w, h}, 50, 50);
}

void DrawLoadError(TForm1& form) {
    DrawFrame(form);
    auto& bitmap = form.BackBuffer;
    bitmap.canvas.brush.style = canvas::BrushStyle::Clear;
    canvas::setSize(bitmap.canvas.font, 21);
    bitmap.canvas.font.color = canvas::clBlack;
    canvas::textOut(bitmap, 276, 100, std::string_view(" TEST FILE LOAD ERRROR !!! "));
    canvas::textOut(bitmap, 276, 150, std::string_view(" Press any key !!! - to go back "));
    form.ScreenStage = StageLoadError;
}

int FitChars(canvas::Bitmap& bitmap, std::string_view text, int maxWidth) {
    return firstMisfit(bitmap, text, maxWidth);
}

// Native-language text is measured as it is drawn, in UTF-16.
int FitCharsWide(canvas::Bitmap& bitmap, std::u16string_view text, int maxWidth) {
    return firstMisfit(bitmap, text, maxWidth);
}

}  // namespace shell
