/*
 * Draws a vertical scroll bar and turns mouse points back into positions. Drawing and
 * scrollPositionAt share thumbLength, so the thumb is dragged by the same measure by which it is
 * drawn.
 */
#include "parlomat/ui/controls.h"

#include <algorithm>

namespace ui {

namespace {

int thumbLength(const ScrollBar& bar) {
    return std::max(bar.Width * 2, bar.Height / 10);
}

}  // namespace

void drawScrollBar(canvas::Bitmap& bitmap, const ScrollBar& bar) {
    bitmap.canvas.pen = {canvas::PenStyle::Solid, canvas::clGray, 1};
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::rgb(40, 40, 40)};
    canvas::rectangle(bitmap, {bar.Left, bar.Top, bar.Left + bar.Width, bar.Top + bar.Height});
    int thumb = thumbLength(bar);
    int travel = std::max(bar.Height - thumb, 0);
    // Width 17 and height 288 give a thumb of 34 and a travel of 254; position 100 of 235 then
    // puts the thumb 108 pixels down.
    int top = bar.Top + (bar.Max > 0 ? travel * std::clamp(bar.Position, 0, bar.Max) / bar.Max : 0);
    bitmap.canvas.brush = {canvas::BrushStyle::Solid, canvas::clWhite};
    canvas::rectangle(bitmap, {bar.Left + 2, top + 2, bar.Left + bar.Width - 2, top + thumb - 2});
}

bool onScrollBar(const ScrollBar& bar, int x, int y) {
    return bar.Visible && bar.Enabled && x >= bar.Left && x < bar.Left + bar.Width && y >= bar.Top &&
           y < bar.Top + bar.Height;
}

int scrollPositionAt(const ScrollBar& bar, int y) {
    int thumb = thumbLength(bar);
    int travel = bar.Height - thumb;
    // A thumb that fills the bar has nowhere to go, so the position stays and the division by zero
    // is avoided. Max must not be negative, or the clamp's bounds would be reversed.
    if (travel <= 0) return bar.Position;
    return std::clamp((y - bar.Top - thumb / 2) * bar.Max / travel, 0, bar.Max);
}

}  // namespace ui
