#include "parlomat/shell/paint_screen.h"

#include "parlomat/shell/braille_output.h"
#include "parlomat/shell/screen_table.h"
#include "parlomat/shell/settings_notice.h"

namespace shell {
namespace {

// A screen without a painter draws itself when its content changes; its last picture stays.
void paintCurrentScreen(TForm1& form) {
    const ScreenRow* row = screenRow(form.ScreenMode, form.ScreenStage);
    if (row && row->paint) row->paint(form);
}

// Without speech the user is told why on every screen, in the bottom-right corner, large enough
// for low vision.
void paintSpeechNotice(TForm1& form) {
    if (form.speech.available) return;
    std::string_view notice = speech::faultNotice(form.speech.fault);
    if (notice.empty()) notice = speech::faultNotice(speech::SpeechFault::NotStarted);
    auto& bitmap = form.BackBuffer;
    useFont(bitmap, "times new roman", 28);
    bitmap.canvas.font.color = canvas::clRed;
    int x = canvas::width(bitmap) - canvas::textWidth(bitmap, notice) - 30;
    canvas::textOut(bitmap, std::max(x, 10), canvas::height(bitmap) - 48, notice);
}

}  // namespace

void paintPipeline(TForm1& form) {
    form.TickEnabled = true;
    int cx = halfWidth(form);
    form.PaintBusy = true;
    std::vector<canvas::Rect> parts = std::move(form.ChangedParts);
    form.ChangedParts.clear();
    bool partly = !parts.empty() && form.PaintedStage == form.ScreenStage;
    form.PaintedStage = form.ScreenStage;
    // The whole picture is drawn as always, but only the parts that changed are touched and shown.
    if (partly) canvas::setClip(form.BackBuffer, parts);
    paintCurrentScreen(form);
    if (form.ScreenStage == StageMenu) canvas::draw(form.BackBuffer, cx + 25, 350, form.TitleBitmap);
    if (form.ScrollBar1.Visible) drawScrollBar(form.BackBuffer, form.ScrollBar1);
    paintSpeechNotice(form);
    PaintSettingsNotice(form);
    canvas::clearClip(form.BackBuffer);
    if (partly)
        window::presentParts(*form.window, form.BackBuffer, 0, 0, parts);
    else
        window::present(*form.window, form.BackBuffer);
    form.PaintBusy = false;
    ShowBrailleLine(form);
    // The picture (and its braille line) is out: what the handler said so far may be spoken now.
    speech::sendHeldRequests(form.speech);
}

}  // namespace shell
