#include "parlomat/ui/controls.h"

#include <algorithm>

namespace ui {

void drawScrollBar(canvas::Bitmap& bitmap, const ScrollBar& bar) {
    bitmap.canvas.pen = {canvas::PenStyle::Solid, canvas::clGray, 1};
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::rgb(40, 40, 40)};
    canvas::rectangle(bitmap, {bar.Left, bar.Top, bar.Left + bar.Width, bar.Top + bar.Height});
    int thumb = std::max(bar.Width * 2, bar.Height / 10);
    int travel = std::max(bar.Height - thumb, 0);
    int top = bar.Top + (bar.Max > 0 ? travel * std::clamp(bar.Position, 0, bar.Max) / bar.Max : 0);
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clWhite};
    canvas::rectangle(bitmap, {bar.Left + 2, top + 2, bar.Left + bar.Width - 2, top + thumb - 2});
}

}  // namespace ui
