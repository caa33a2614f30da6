#pragma once
// The form's two controls besides its picture: Memo1, the hidden text-entry control of native-
// language typing, and ScrollBar1, the help pages' vertical scroll bar, which the program draws
// over its picture itself.

#include "platform/canvas.h"

#include <string>

namespace ui {

// While Memo1 is enabled and focused, key-downs and key-ups go to Memo1KeyDown and Memo1KeyUp
// instead of the form, and the characters of each key stroke collect in Text.
struct Memo {
    bool Enabled = false;
    bool Visible = false;
    bool Focused = false;
    std::u16string Text;
    std::string FontName;
    int Charset = 0;
};

inline bool hasFocus(const Memo& memo) {
    return memo.Enabled && memo.Focused;
}

struct ScrollBar {
    int Left = 0;
    int Top = 0;
    int Width = 17;
    int Height = 288;  // kept equal to the form's height
    int Max = 235;
    int PageSize = 0;
    int Position = 0;
    bool Enabled = false;
    bool Visible = false;
};

// The bar over the left edge of the bitmap: a grey track and a white thumb at its position.
void drawScrollBar(canvas::Bitmap& bitmap, const ScrollBar& bar);
// The bar takes the mouse where it is shown: a point on it, and the position that puts the
// thumb's middle at y, within the bar's range.
bool onScrollBar(const ScrollBar& bar, int x, int y);
int scrollPositionAt(const ScrollBar& bar, int y);

}  // namespace ui
