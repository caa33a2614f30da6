// A screen's braille line on a display narrower than the line: composing it, reading it a window
// at a time, and which character a routing key stands above.
#include "parlomat/ui/braille_line.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

TEST(BrailleLine, PartsAreJoinedByOneBlankWithControlsAsBlanks) {
    EXPECT_EQ(brailleLine(u"Help ").text, u"Help");
    // The joining blank goes in only between two parts that both have text, so an empty first part
    // leaves pup at cell 0.
    EXPECT_EQ(brailleLine(u"Mistake", u"pup").text, u"Mistake pup");
    EXPECT_EQ(brailleLine(u"", u"pup").text, u"pup");
    // Each control character gives one blank and nothing is trimmed, so the eleven characters stay
    // eleven; brailleLine, by contrast, drops the blank at the end of "Help ".
    EXPECT_EQ(brailleText(std::string_view("two\r\nlines\t")), u"two  lines ");
    EXPECT_EQ(brailleText(std::string_view("caf\xe9")), u"caf\u00e9") << "8-bit texts in the system code page";

    // The first part has 16 characters with its own blank, so no second one is added and the
    // cursor is 16 + 4 = 20, one past the last index.
    BrailleLine typing = brailleLineWithCursor(u"Enter filename: ", u"quiz", 4);
    EXPECT_EQ(typing.text, u"Enter filename: quiz");
    EXPECT_EQ(typing.cursor, 20) << "the typing position, after the last letter";
    EXPECT_EQ(secondPartStart(u"Enter filename: "), 16);
    // With nothing typed yet the joining blank is still added, 9 + 1 = 10, so the cursor has a
    // cell to stand on.
    BrailleLine empty = brailleLineWithCursor(u"Question:", u"", 0);
    EXPECT_EQ(empty.text, u"Question: ");
    EXPECT_EQ(empty.cursor, 10);
    EXPECT_EQ(brailleLineWithCursor(u"", u"pop", 1).cursor, 1);
}

struct Case {
    const char* what;
    std::u16string text;
    int cursor;
    std::vector<int> pans;  // +1 right, -1 left
    std::u16string cells;
    int shownCursor;
    bool lastPanMoved;
};

TEST(BrailleLine, LongLinesAreReadAWindowAtATime) {
    const std::u16string line = u"0123456789abcdefghijKLMNO";  // 25 characters, 10 cells
    // Windows start at 0, 10 and 20, and the last holds 5 characters. Cursor 23 opens the window
    // at 20 and stands in cell 3; cursor 25, just after the last character, still belongs there,
    // in cell 5. One pan to the left shows 10 to 19, where cursor 23 has no cell, hence -1.
    const std::vector<Case> cases = {
        {"a short line", u"pup", -1, {}, u"pup", -1, true},
        {"a long line from its start", line, -1, {}, u"0123456789", -1, true},
        {"the next window", line, -1, {1}, u"abcdefghij", -1, true},
        {"the last window, shorter", line, -1, {1, 1}, u"KLMNO", -1, true},
        {"nothing after the end", line, -1, {1, 1, 1}, u"KLMNO", -1, false},
        {"back to the start", line, -1, {1, -1}, u"0123456789", -1, true},
        {"nothing before the start", line, -1, {-1}, u"0123456789", -1, false},
        {"the cursor's window first", line, 23, {}, u"KLMNO", 3, true},
        {"the cursor past the end", line, 25, {}, u"KLMNO", 5, true},
        {"the cursor off the window", line, 23, {-1}, u"abcdefghij", -1, true},
    };
    for (const Case& c : cases) {
        BrailleView view;
        followLine(view, {c.text, c.cursor}, 10);
        // Every pan overwrites the value, so only the last one's result is compared; a case
        // without pans keeps true.
        bool moved = true;
        for (int pan : c.pans) moved = pan > 0 ? panRight(view, 10) : panLeft(view, 10);
        EXPECT_EQ(shownCells(view, 10), c.cells) << c.what;
        EXPECT_EQ(shownCursor(view, 10), c.shownCursor) << c.what;
        EXPECT_EQ(moved, c.lastPanMoved) << c.what;
    }
}

TEST(BrailleLine, AChangedLineStartsAgainAndAnUnchangedOneStaysWhereItWas) {
    BrailleView view;
    followLine(view, {u"0123456789abcdefghij KLMNO"}, 10);
    ASSERT_TRUE(panRight(view, 10));
    followLine(view, {u"0123456789abcdefghij KLMNO"}, 10);
    EXPECT_EQ(shownCells(view, 10), u"abcdefghij") << "the same line, read on";
    // The added letter lies outside the window shown, yet it makes the line a new one.
    followLine(view, {u"0123456789abcdefghij KLMNOP"}, 10);
    EXPECT_EQ(shownCells(view, 10), u"0123456789") << "a new line, from its start";
}

TEST(BrailleLine, ARoutingKeyStandsAboveACharacterOfTheWindowShown) {
    BrailleView view;
    followLine(view, {u"0123456789abcdefghij KLMNO"}, 10);
    EXPECT_EQ(characterAtCell(view, 0), 0);
    EXPECT_EQ(characterAtCell(view, 9), 9);
    ASSERT_TRUE(panRight(view, 10));
    ASSERT_TRUE(panRight(view, 10));
    EXPECT_EQ(characterAtCell(view, 1), 21);
    // After two pans the window starts at 20, so cell 5 is character 25, the last of 26; cell 6
    // would be 26, the length itself.
    EXPECT_EQ(characterAtCell(view, 5), 25);
    EXPECT_EQ(characterAtCell(view, 6), -1) << "past the line's end";
    EXPECT_EQ(characterAtCell(view, -1), -1);
}

}  // namespace
