#pragma once
// Where the pointer is, screen by screen, without the form: which box, entry, row, strip or link
// lies under a point. Every zone is open: a point on its edge is outside it.

#include "parlomat/help/rules/help_pages.h"

namespace shell {

// The open interval (low, high).
struct Span {
    int low;
    int high;
};

constexpr bool within(int value, Span span) {
    return span.low < value && value < span.high;
}

// The first-run question's two boxes; cx and qx are half and a quarter of the picture's width.
enum class BlindBox { None, Off, On };
BlindBox blindBoxAt(int x, int y, int cx, int qx);

// The main menu's entry under the point (its ScreenMode), or -1.
int menuEntryAt(int x, int y, int qx);

// The browser's list row under the point, 1..rows, or 0 (any x: the caller checks the column).
int browserRowAt(int y, int rows);
// The page strips while hovering (x in (20, 250)) and when clicked (x in (0, 250)); h is the
// picture's height.
bool pageUpHoverAt(int x, int y);
bool pageDownHoverAt(int x, int y, int h);
bool pageUpClickAt(int x, int y);
bool pageDownClickAt(int x, int y, int h);
// A click on a row starts its test only within the names' column, narrower for the
// native-English kind.
bool rowClickColumn(int x, int mode);

// The new-file kind under the point, 1..3, or 0.
int newFileKindAt(int x, int y);

// The options row under the point while hovering, or 0; row 5 has no zone.
int optionsRowAt(int x, int y);
// The keyboard layout button under the point, 0..4, or -1.
int layoutButtonAt(int x, int y);
bool blindToggleAt(int x, int y);
bool conversionToggleAt(int x, int y);

// A window point on the help bitmap, which is stretched over the window.
struct HelpPoint {
    int hx;
    int hy;
};
HelpPoint helpPoint(int x, int y, int formWidth, int formHeight);
// The link at help x and document y.
help::Link helpLinkAt(int hx, int documentY);
// Where the drag began in the document, and the scroll position while the pointer is at hy.
int dragStartAt(int scrollPosition, int hy);
int dragPosition(int dragStart, int hy);

}  // namespace shell
