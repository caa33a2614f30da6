#pragma once
// What a screen shows on a braille display: one line of text and the cursor in it, taken from the
// same state its painter and its speech use; and how a long line is read on a display narrower
// than the line, a window of cells at a time. Plain data and plain functions, so that tests call
// them directly.

#include <string>
#include <string_view>

namespace ui {

struct BrailleLine {
    std::u16string text;
    int cursor = -1;  // the character the cursor is under; -1 for none
    bool operator==(const BrailleLine&) const = default;
};

// 8-bit texts of the system code page, with line breaks and other controls as blanks.
std::u16string brailleText(std::string_view text);
std::u16string brailleText(std::u16string_view text);
// The parts one after another, a blank between each two.
BrailleLine brailleLine(std::u16string_view first, std::u16string_view second = {});
// The same with the cursor under `cursor`, counted within the second part.
BrailleLine brailleLineWithCursor(std::u16string_view first, std::u16string_view second, int cursor);
// Where the second part of brailleLine(first, second) begins.
int secondPartStart(std::u16string_view first);

// The part of the line the display shows: `offset` characters from its start.
struct BrailleView {
    BrailleLine line;
    int offset = 0;
    BrailleLine cells;  // what the display was last given: the shown part and its cursor
};

// A new line is read from its start again, or from the window that holds its cursor.
void followLine(BrailleView& view, const BrailleLine& line, int width);
// The panning keys move by a whole display; false at either end, where nothing moves.
bool panRight(BrailleView& view, int width);
bool panLeft(BrailleView& view, int width);
// What the cells show and where the cursor is among them (-1 when off the display).
std::u16string_view shownCells(const BrailleView& view, int width);
int shownCursor(const BrailleView& view, int width);
// The character of the line under the cell of that column; -1 past the line's end.
int characterAtCell(const BrailleView& view, int cell);

}  // namespace ui
