/*
 * Builds a line for a braille display from one or two parts and moves a window of `width` cells
 * over it. followLine stores a line and picks its window, panning moves the window, and the
 * remaining functions translate between characters and cells. BrailleView keeps the state between
 * calls, while the width is passed in each time.
 */
#include "parlomat/ui/braille_line.h"

#include "platform/codepage.h"

#include <algorithm>

namespace ui {
namespace {

std::u16string_view trimmed(std::u16string_view text) {
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    return text;
}

int length(const BrailleView& view) {
    return static_cast<int>(view.line.text.size());
}

// The first part without its trailing blanks, then one blank and the second.
BrailleLine joined(std::u16string_view first, std::u16string_view second) {
    first = trimmed(first);
    BrailleLine line{std::u16string(first)};
    if (!first.empty() && !second.empty()) line.text.push_back(u' ');
    line.text.append(second);
    return line;
}

}  // namespace

std::u16string brailleText(std::u16string_view text) {
    std::u16string cells(text);
    // Controls are replaced one for one, so positions in the source text still hold in the result.
    std::replace_if(cells.begin(), cells.end(), [](char16_t c) { return c < u' ' || c == 0x7f; }, u' ');
    return cells;
}

std::u16string brailleText(std::string_view text) {
    return brailleText(std::u16string_view(codepage::toWide(text)));
}

int secondPartStart(std::u16string_view first) {
    first = trimmed(first);
    return first.empty() ? 0 : static_cast<int>(first.size()) + 1;
}

BrailleLine brailleLine(std::u16string_view first, std::u16string_view second) {
    return joined(first, trimmed(second));
}

BrailleLine brailleLineWithCursor(std::u16string_view first, std::u16string_view second, int cursor) {
    BrailleLine line = joined(first, second);
    // joined adds no blank before an empty second part, so the cursor would have no character:
    // "Name" becomes "Name " with cursor 0 at position 5.
    if (second.empty() && !trimmed(first).empty()) line.text.push_back(u' ');
    line.cursor = secondPartStart(first) + cursor;
    return line;
}

void followLine(BrailleView& view, const BrailleLine& line, int width) {
    // An equal line keeps the window the user panned to. The comparison includes the cursor, so
    // moving it picks the window again.
    if (line == view.line) return;
    view.line = line;
    // Cursor 45 at width 20 gives 45 / 20 * 20 = 40.
    view.offset = line.cursor >= width && width > 0 ? line.cursor / width * width : 0;
}

bool panRight(BrailleView& view, int width) {
    if (width <= 0 || view.offset + width >= length(view)) return false;
    view.offset += width;
    return true;
}

bool panLeft(BrailleView& view, int width) {
    if (view.offset == 0) return false;
    view.offset = std::max(view.offset - width, 0);
    return true;
}

std::u16string_view shownCells(const BrailleView& view, int width) {
    std::u16string_view text = view.line.text;
    // substr throws on a start past the end, and a negative width would become a huge count. The
    // result points into view.line.text and is valid only until that changes.
    auto offset = std::min(static_cast<std::size_t>(view.offset), text.size());
    return text.substr(offset, static_cast<std::size_t>(std::max(width, 0)));
}

int shownCursor(const BrailleView& view, int width) {
    int cell = view.line.cursor - view.offset;
    return view.line.cursor >= 0 && cell >= 0 && cell < width ? cell : -1;
}

int characterAtCell(const BrailleView& view, int cell) {
    int character = view.offset + cell;
    return cell >= 0 && character < length(view) ? character : -1;
}

}  // namespace ui
