// The list window's moves over lists of 30 files, 5 files and none, and positions kept from an
// earlier list.
#include "parlomat/testfiles/rules/list_moves.h"

#include <gtest/gtest.h>

namespace testfiles {
namespace {

using Move = BrowsePosition (*)(BrowsePosition, int);

// One move and its result. Positions are written as {ListTop, ListCursor}: the number of entries
// scrolled off above, then the highlighted row counted from 1. Their sum is the file's index, so
// {9, 21} is file 30. lastFileIndex equals the number of files, with 0 for an empty list.
struct Step {
    const char* name;
    Move move;
    int lastFileIndex;
    BrowsePosition from;
    BrowsePosition to;
};

TEST(ListMoves, Table) {
    // A page is 21 rows, and the top stops where the last file sits on row 21. With 100 files the
    // limit is 100 - 21 = 79, so Page Down from {70, 21} gives {79, 21} and not {91, 21}. Page Up
    // takes 21 from the top and goes to row 1, as from {50, 7} to {29, 1}. A list shorter than a
    // page keeps top 0 and moves the row alone.
    const Step steps[] = {
        {"down from the top of 30", SelectNext, 30, {0, 1}, {0, 2}},
        {"down on row 21 of 30 scrolls by one", SelectNext, 30, {0, 21}, {1, 21}},
        {"down on the last of 30 stays", SelectNext, 30, {9, 21}, {9, 21}},
        {"up on row 1 of a scrolled list scrolls back", SelectPrevious, 30, {5, 1}, {4, 1}},
        {"up on row 2", SelectPrevious, 30, {5, 2}, {5, 1}},
        {"page down from the top of 30", PageNext, 30, {0, 1}, {9, 21}},
        {"page down on the last page stays", PageNext, 30, {9, 21}, {9, 21}},
        {"page down in a long list", PageNext, 100, {0, 1}, {21, 21}},
        {"page down near the end of a long list", PageNext, 100, {70, 21}, {79, 21}},
        {"page up from the end of 30", PagePrevious, 30, {9, 21}, {0, 1}},
        {"page up in a long list", PagePrevious, 100, {50, 7}, {29, 1}},
        {"down on the last of 5 keeps it", SelectNext, 5, {0, 5}, {0, 5}},
        {"down on 5", SelectNext, 5, {0, 3}, {0, 4}},
        {"up on row 1 unscrolled keeps row 1", SelectPrevious, 5, {0, 1}, {0, 1}},
        {"page down on 5 goes to the last", PageNext, 5, {0, 1}, {0, 5}},
        {"page up on 5 goes to the first", PagePrevious, 5, {0, 4}, {0, 1}},
        {"down in an empty list highlights nothing", SelectNext, 0, {0, 1}, {0, 0}},
        {"page down in an empty list", PageNext, 0, {0, 1}, {0, 0}},
        {"up in an empty list", SelectPrevious, 0, {0, 0}, {0, 1}},
    };
    for (const auto& s : steps) {
        BrowsePosition to = s.move(s.from, s.lastFileIndex);
        // The two parts are compared separately so that a failure tells a wrong scroll from a
        // wrong row.
        EXPECT_EQ(to.ListTop, s.to.ListTop) << s.name;
        EXPECT_EQ(to.ListCursor, s.to.ListCursor) << s.name;
    }
}

// Walking down the whole of 30 files with Down reaches each file once, in order, and the
// highlight never leaves rows 1..21.
TEST(ListMoves, DownWalksEveryFileOfThirty) {
    // The default position has to stand on the first file, as one step down is expected to reach
    // file 2.
    BrowsePosition position;
    for (int expected = 2; expected <= 30; ++expected) {
        position = SelectNext(position, 30);
        EXPECT_EQ(HighlightedIndex(position), expected);
        EXPECT_GE(position.ListCursor, 1);
        EXPECT_LE(position.ListCursor, LastCursorRow);
    }
    // The row grows up to file 21; the last nine steps scroll instead, which leaves the top at 9.
    EXPECT_EQ(position, (BrowsePosition{9, 21}));
    // The way back is not a mirror image: the row first climbs from 21 to 1 with the top still at
    // 9, down to file 10, and only then does the list scroll.
    for (int expected = 29; expected >= 1; --expected) {
        position = SelectPrevious(position, 30);
        EXPECT_EQ(HighlightedIndex(position), expected);
    }
    EXPECT_EQ(position, (BrowsePosition{0, 1}));
}

TEST(ListMoves, KeptPositionsAreBroughtIntoTheList) {
    // A kept position can point past a list that has since shrunk. {9, 21} means file 30; with 25
    // files it becomes {4, 21}, as 25 - 21 = 4, and with 5 files {0, 5}. Positions that still fit,
    // including one exactly on the last file, come back unchanged.
    const struct {
        const char* name;
        int lastFileIndex;
        BrowsePosition kept;
        BrowsePosition brought;
    } cases[] = {
        {"inside the list: kept", 30, {9, 21}, {9, 21}},
        {"past a shorter list: its last entry", 25, {9, 21}, {4, 21}},
        {"past a short list: its last entry unscrolled", 5, {9, 21}, {0, 5}},
        {"an emptied list: nothing highlighted", 0, {0, 1}, {0, 0}},
        {"entry 0 while files exist: the first file", 3, {0, 0}, {0, 1}},
        {"the last file exactly", 22, {1, 21}, {1, 21}},
    };
    for (const auto& c : cases) EXPECT_EQ(BroughtIntoList(c.kept, c.lastFileIndex), c.brought) << c.name;
}

}  // namespace
}  // namespace testfiles
