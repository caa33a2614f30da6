#pragma once
// How the browser's list window moves: the list row shown at the top (ListTop) and the
// highlighted row (ListCursor), over entries 0..LastFileIndex. The cursor uses rows 1..21; row 0
// shows the entry above the highlighted one when the list is scrolled, and the empty entry 0 when
// it is not, so entry 0 is never highlighted while files exist.

#include "parlomat/testfiles/rules/browser_state.h"

namespace testfiles {

constexpr int LastCursorRow = 21;
constexpr int PageRows = 21;

BrowsePosition SelectPrevious(BrowsePosition position, int lastFileIndex);
BrowsePosition SelectNext(BrowsePosition position, int lastFileIndex);
BrowsePosition PagePrevious(BrowsePosition position, int lastFileIndex);
BrowsePosition PageNext(BrowsePosition position, int lastFileIndex);

// A position kept from an earlier list, made to fit this one: a position past the list is
// brought back to the list's last entry, and while files exist one of them is highlighted.
BrowsePosition BroughtIntoList(BrowsePosition position, int lastFileIndex);

inline int HighlightedIndex(BrowsePosition position) {
    return position.ListTop + position.ListCursor;
}

}  // namespace testfiles
