#include "parlomat/shell/size_rules.h"

#include "parlomat/testfiles/browser_screen.h"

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
    form.browser.BrowserRows = BrowserRowsFor(height);
    form.ScrollBar1.Height = height;
    canvas::resize(form.BackgroundBitmap, width, height);
    StretchBackground(form);
}

}  // namespace

int BrowserRowsFor(int height) {
    if (height <= 768) return 24;
    if (height <= 1023) return 30;
    return 40;
}

void StretchBackground(TForm1& form) {
    auto& bitmap = form.BackgroundBitmap;
    canvas::stretchDraw(bitmap, {0, 0, canvas::width(bitmap), canvas::height(bitmap)}, form.Pictures[2]);
}

// A browser draws itself; every other screen goes through PaintScreen.
void FormResize(TForm1& form, int width, int height) {
    followSize(form, width, height);
    if (isTestKind(form.ScreenMode) && form.ScreenStage == StageOpen) return testfiles::DrawBrowser(form);
    PaintScreen(form);
}

void FormPaint(TForm1& form) {
    window::Size size = window::clientSize(*form.window);
    if (size.width != form.LastWidth || size.height != form.LastHeight) followSize(form, size.width, size.height);
    PaintScreen(form);
    // The title animation waits until the next paint or resize.
    form.PaintBusy = true;
}

}  // namespace shell
