/*
 * Redraws the whole form from its state each time, without keeping track of what changed.
 * PaintForm sizes OffScreen, lays down the background, draws the view for the current stage and
 * presents the result. The helpers share the bitmap's one pen, brush and font, and each leaves its
 * own settings behind, so the order of calls matters: text needs useTextFont after any fill or
 * frame.
 */
#include "uninstaller/form_paint.h"

#include <algorithm>

namespace uninstaller {
namespace {

constexpr canvas::Color ButtonFace = canvas::rgb(240, 240, 240);
constexpr canvas::Color EtchedDark = canvas::rgb(160, 160, 160);
constexpr canvas::Color BarFill = canvas::rgb(6, 176, 37);
constexpr canvas::Rect GroupBox{220, 232, 592, 286};  // GroupBox1, 372 x 54
// With this group box the bar covers x 244 to 564 and y 245 to 265, inside the frame on all sides.
constexpr int BarLeft = GroupBox.left + 24, BarTop = GroupBox.top + 13, BarWidth = 320, BarHeight = 20;
// The four failure lines land at y 300, 325, 350 and 375, below the group box that ends at 286 and
// above the form's bottom at 440.
constexpr int FailureTop = 300, FailureLine = 25;

void fill(canvas::Bitmap& b, const canvas::Rect& rect, canvas::Color colour) {
    b.canvas.brush = {canvas::BrushStyle::Solid, colour};
    canvas::fillRect(b, rect);
}

void useTextFont(canvas::Bitmap& b) {
    // Starting from a default font drops whatever the group box caption set before.
    b.canvas.font = canvas::Font{};
    b.canvas.font.name = "times new roman";
    canvas::setSize(b.canvas.font, 12);
    b.canvas.font.bold = true;
    b.canvas.font.color = canvas::clBlack;
    b.canvas.brush.style = canvas::BrushStyle::Clear;
}

void text(canvas::Bitmap& b, int x, int y, const std::string& utf8) {
    canvas::textOutUtf8(b, x, y, utf8);
}

void background(Form& form) {
    canvas::Bitmap& b = form.OffScreen;
    fill(b, {0, 0, canvas::width(b), canvas::height(b)}, ButtonFace);
    fill(b, {0, 0, canvas::width(b), 50}, canvas::clWhite);
    // The picture starts under the white band. At 422 pixels high it would reach y 472, so on a
    // form 440 high its lowest 32 rows are cut off.
    canvas::draw(b, 0, 50, form.SidePicture);
}

void paintConfirm(Form& form) {
    canvas::Bitmap& b = form.OffScreen;
    text(b, 140, 20, "Uninstaller will remove Parlomat. ");
    // The button positions are tied to UninstallZone and CancelZone; moving a bitmap without its
    // zone would make clicks miss it.
    canvas::draw(b, 370, 320, form.HoverUninstall ? form.UninstallHover : form.UninstallButton);
    canvas::draw(b, 480, 320, form.HoverCancel ? form.CancelHover : form.CancelButton);
    text(b, 200, 100, "Installation path: ");
    text(b, 200, 130, form.InstallFolder);
    text(b, 200, 170, "Click CANCEL to abort uninstallation");
    text(b, 200, 200, "Click UNINSTAL to remove Parlomat ");
}

// An etched frame with its caption on the frame's top line, as a group box is drawn.
void paintGroupBox(canvas::Bitmap& b) {
    b.canvas.pen = {canvas::PenStyle::Solid, EtchedDark, 1};
    b.canvas.brush.style = canvas::BrushStyle::Clear;
    canvas::rectangle(b, {GroupBox.left, GroupBox.top + 8, GroupBox.right - 1, GroupBox.bottom - 1});
    // The white frame lies one pixel right of and below the dark one, which gives the etched look.
    b.canvas.pen.color = canvas::clWhite;
    canvas::rectangle(b, {GroupBox.left + 1, GroupBox.top + 9, GroupBox.right, GroupBox.bottom});
    b.canvas.font = canvas::Font{};
    b.canvas.font.name = "Liberation Sans";
    canvas::setSize(b.canvas.font, 9);
    // A solid brush in the face colour fills behind the caption, so the frame's line does not run
    // through the letters.
    b.canvas.brush = {canvas::BrushStyle::Solid, ButtonFace};
    canvas::textOutUtf8(b, GroupBox.left + 8, GroupBox.top, " Uninstallation progress ");
}

void paintProgressBar(canvas::Bitmap& b, int progress) {
    b.canvas.pen = {canvas::PenStyle::Solid, EtchedDark, 1};
    b.canvas.brush = {canvas::BrushStyle::Solid, canvas::rgb(230, 230, 230)};
    canvas::rectangle(b, {BarLeft, BarTop, BarLeft + BarWidth, BarTop + BarHeight});
    // The clamp keeps the fill inside the 318 pixels between the borders. Multiplying before
    // dividing keeps the precision: 50 gives 159 pixels and 99 gives 314, where dividing first
    // would give 0 for both.
    int filled = (BarWidth - 2) * std::clamp(progress, 0, 100) / 100;
    fill(b, {BarLeft + 1, BarTop + 1, BarLeft + 1 + filled, BarTop + BarHeight - 1}, BarFill);
}

void paintFailure(Form& form) {
    canvas::Bitmap& b = form.OffScreen;
    const std::string lines[] = {"The uninstaller could not remove itself.",
                                 "Its program file can be deleted by hand:", form.ProgramPath,
                                 "Press any key or click to end."};
    for (int i = 0; i < 4; ++i) text(b, 200, FailureTop + i * FailureLine, lines[i]);
}

void paintRemoving(Form& form) {
    canvas::Bitmap& b = form.OffScreen;
    text(b, 140, 20, "Parlomat is being uninstalled.");
    text(b, 200, 100, "Installation path: ");
    text(b, 200, 130, form.InstallFolder);
    paintGroupBox(b);
    paintProgressBar(b, form.Progress);
    // The group box left its smaller caption font and the bar a solid brush, so the text settings
    // are restored before the status is drawn.
    useTextFont(b);
    text(b, 200, 150, form.StatusText);
    if (form.SelfRemovalFailed) paintFailure(form);
}

}  // namespace

// The window is a fixed 600 x 440 dialog; should a window manager make it larger all the same,
// the form fills it in the button face colour and keeps its layout at the top-left corner.
void PaintForm(Form& form) {
    window::Size size = window::clientSize(*form.window);
    // The bitmap never gets smaller than the layout: a client area of 500 x 300 still gives 600 x
    // 440, while 800 x 500 is used as it is.
    canvas::resize(form.OffScreen, std::max(size.width, FormWidth), std::max(size.height, FormHeight));
    background(form);
    useTextFont(form.OffScreen);
    if (form.Stage == FormStage::Confirm)
        paintConfirm(form);
    else
        paintRemoving(form);
    window::present(*form.window, form.OffScreen);
}

}  // namespace uninstaller
