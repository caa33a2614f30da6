/*
 * Computes where the list window and its highlighted row land after a step or a page. Each move
 * takes a position by value and returns the changed one, so nothing is shared between calls. Moves
 * towards the end stop at the last file; moves towards the start stop at list top 0 and row 1.
 */
#include "parlomat/testfiles/rules/list_moves.h"

#include <algorithm>

namespace testfiles {
namespace {

// The cursor stops on the last file.
void stopAtLastFile(BrowsePosition& position, int lastFileIndex) {
    if (HighlightedIndex(position) >= lastFileIndex) position.ListCursor = lastFileIndex - position.ListTop;
}

}  // namespace

BrowsePosition SelectPrevious(BrowsePosition position, int) {
    position.ListCursor -= 1;
    if (position.ListCursor < 1) {
        position.ListCursor = 1;
        if (position.ListTop > 0) position.ListTop -= 1;
    }
    return position;
}

BrowsePosition SelectNext(BrowsePosition position, int lastFileIndex) {
    position.ListCursor += 1;
    stopAtLastFile(position, lastFileIndex);
    // With top 0, row 21 and last file 30, row 22 becomes row 21 under top 1, so entry 22 is
    // highlighted.
    if (position.ListCursor > LastCursorRow) {
        position.ListCursor = LastCursorRow;
        position.ListTop += 1;
        stopAtLastFile(position, lastFileIndex);
    }
    return position;
}

BrowsePosition PagePrevious(BrowsePosition position, int) {
    position.ListTop = std::max(position.ListTop - PageRows, 0);
    position.ListCursor = 1;
    return position;
}

BrowsePosition PageNext(BrowsePosition position, int lastFileIndex) {
    position.ListCursor += PageRows;
    stopAtLastFile(position, lastFileIndex);
    if (position.ListCursor > LastCursorRow) {
        position.ListTop += PageRows;
        position.ListCursor = LastCursorRow;
        // The bottom row equals PageRows, so this top puts the last file there: from row 5 with 30
        // files, top becomes 9 and 9 + 21 = 30.
        if (position.ListTop + PageRows >= lastFileIndex) position.ListTop = lastFileIndex - PageRows;
    }
    return position;
}

BrowsePosition BroughtIntoList(BrowsePosition position, int lastFileIndex) {
    position.ListTop = std::max(position.ListTop, 0);
    // Row 0 is let through because an empty list highlights entry 0; the last check moves it to
    // row 1 once files exist.
    position.ListCursor = std::clamp(position.ListCursor, 0, LastCursorRow);
    if (HighlightedIndex(position) > lastFileIndex) {
        position.ListTop = std::max(lastFileIndex - LastCursorRow, 0);
        position.ListCursor = lastFileIndex - position.ListTop;
    }
    if (lastFileIndex > 0 && HighlightedIndex(position) == 0) position.ListCursor = 1;
    return position;
}

}  // namespace testfiles
