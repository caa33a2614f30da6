#include "parlomat/shell/size_rules.h"

#include "parlomat/testfiles/screens/browser_screen.h"

#include <algorithm>

namespace shell {
namespace {

void followSize(TForm1& form, int width, int height) {
    form.PaintBusy = false;
    width = std::max(width, window::MinimumWidth);
    height = std::max(height, window::MinimumHeight);
    window::Size now = window::clientSize(*form.window);
    if (now.width < width || now.height < height) window::setClientSize(*form.window, width, height);
    canvas::resize(form.BackBuffer, width, height);
    form.LastWidth = width;
    form.LastHeight = height;
    canvas::resize(form.StripBitmap, width, 100);
    form.browser.BrowserRows = browserRowsFor(height);
    form.ScrollBar1.Height = height;
    canvas::resize(form.BackgroundBitmap, width, height);
    StretchBackground(form);
}

// A browser draws itself, and a new size has cleared its picture; every other screen is drawn
// by its painter.
void paintNewSize(TForm1& form) {
    if (isTestKind(form.ScreenMode) && form.ScreenStage == StageOpen) return testfiles::DrawBrowser(form);
    askRepaint(form);
}

}  // namespace

int browserRowsFor(int height) {
    if (height <= 768) return 24;
    if (height <= 1023) return 30;
    return 40;
}

void StretchBackground(TForm1& form) {
    auto& bitmap = form.BackgroundBitmap;
    canvas::stretchDraw(bitmap, {0, 0, canvas::width(bitmap), canvas::height(bitmap)}, form.Pictures[2]);
}

void FormResize(TForm1& form, int width, int height) {
    followSize(form, width, height);
    paintNewSize(form);
}

void FormPaint(TForm1& form) {
    window::Size size = window::clientSize(*form.window);
    bool resized = size.width != form.LastWidth || size.height != form.LastHeight;
    if (resized) {
        followSize(form, size.width, size.height);
        paintNewSize(form);
    } else {
        askRepaint(form);
    }
    // The picture is shown at once, so that the title animation can wait until the next paint or
    // resize.
    showAskedPicture(form);
    form.PaintBusy = true;
}

}  // namespace shell
