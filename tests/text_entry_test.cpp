/*
 * Checks the editor's text entry by value: AppendKey gets a text, a key code and flags and gives
 * back the new text, while KeyName gives the words for the same key. One table drives both
 * functions, so a row ties what a key types to how it is named. Further tests cover keys that do
 * nothing, Backspace, the two length limits and the removal of one character from a UTF-16 string.
 * The tests share constant data only, so they can run in any order.
 */
#include "parlomat/editor/rules/text_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace editor {
namespace {

struct KeyCase {
    // For a letter the two flags cancel each other: 65 gives "A" with one of them set and "a" with
    // both or neither. Digits ignore Caps Lock, so 50 with Caps Lock stays "2" and needs
    // shiftAlone to become "@".
    int key;
    bool capsLock, shiftAlone;
    // An empty string means the key leaves the text as it was; 188 and 190 with shiftAlone have
    // neither character nor name.
    const char* typed;  // what the key appends to a text
    const char* name;
};

// A name can't be turned back into a key or a character: 56 with shiftAlone and 106 alone both
// type "*", and "brackets opening" names both "(" and "{".
constexpr KeyCase TypingKeys[] = {
    {65, false, false, "a", "a"},
    {65, false, true, "A", "A"},
    {65, true, false, "A", "A"},
    {65, true, true, "a", "a"},
    {90, false, true, "Z", "Z"},
    {50, false, false, "2", "2"},
    {50, false, true, "@", "At sign"},
    {50, true, false, "2", "2"},
    {48, false, true, ")", "brackets closing"},
    {49, false, true, "!", "Exclamation mark"},
    {51, false, true, "#", "Number sign"},
    {52, false, true, "$", "Dollar sign"},
    {53, false, true, "%", "Percent sign"},
    {54, false, true, "^", "Circumflex accent"},
    {55, false, true, "&", "Ampersand"},
    {56, false, true, "*", "Asterisk"},
    {57, false, true, "(", "brackets opening"},
    {57, false, false, "9", "9"},
    {96, false, false, "0", "0"},
    {105, false, false, "9", "9"},
    {97, false, true, "1", "1"},
    {97, true, false, "1", "1"},
    {106, false, false, "*", "Asterisk"},
    {107, false, false, "+", "Plus sign"},
    {109, false, false, "-", "minus sign"},
    {110, false, false, ".", "dot"},
    {111, false, false, "/", "Slash"},
    {111, false, true, "/", "Slash"},
    {186, false, false, ";", "Semicolon"},
    {186, false, true, ":", "Colon"},
    {186, true, false, ";", "Semicolon"},
    {187, false, false, "=", "Equals sign"},
    {187, false, true, "+", "Plus sign"},
    {188, false, false, ",", "comma"},
    {188, false, true, "", ""},
    {189, false, false, "-", "minus sign"},
    {189, false, true, "_", "underscore"},
    {190, false, false, ".", "dot"},
    {190, false, true, "", ""},
    {191, false, false, "/", "Slash"},
    {191, false, true, "?", "Question mark"},
    {192, false, false, "`", "Grave accent"},
    {192, false, true, "`", "Apostrophe"},
    {219, false, false, "[", "box brackets opening"},
    {219, false, true, "{", "brackets opening"},
    {220, false, false, "\\", "Backslash"},
    {220, false, true, "|", "vertical bar"},
    {221, false, false, "]", "box brackets closing"},
    {221, false, true, "}", "brackets closing"},
    {222, false, false, "'", "Apostrophe"},
    {222, false, true, "\"", "Double quotes"},
    {32, false, false, " ", "space"},
    {32, true, true, " ", "space"},
};

TEST(TextEntry, TypingKeysAppendTheirCharacterAndHaveTheirName) {
    for (const KeyCase& c : TypingKeys) {
        std::string where = "key " + std::to_string(c.key) + (c.capsLock ? " Caps Lock" : "") +
                            (c.shiftAlone ? " Shift" : "");
        // Starting from "ab" shows that the earlier text survives; an empty start would hide a key
        // that replaces the text instead of adding to it.
        EXPECT_EQ(AppendKey("ab", c.key, c.capsLock, c.shiftAlone, false), std::string("ab") + c.typed) << where;
        EXPECT_EQ(KeyName(c.key, c.capsLock, c.shiftAlone), c.name) << where;
    }
}

// Num Lock, the system keys, the keypad separator, F13 and above, Scroll Lock, the browser and
// media keys, unassigned codes and every key outside the typing ranges.
TEST(TextEntry, KeysWithoutCharacterChangeNothingAndHaveNoName) {
    // Several codes sit right beside a typing range, where a wrong comparison shows first: 58
    // follows the digits 48 to 57, 64 precedes the letters from 65, 95 precedes the keypad's 96,
    // and 218 and 223 enclose 219 to 222. The codes -1 and 300 must not reach past the end of a
    // lookup table.
    const int keys[] = {144, 91, 92, 93, 108, 124, 135, 145, 166, 173, 183, 58, 64, 94, 95, 160,
                        193, 218, 223, 226, 9, 13, 27, 37, 40, 46, 112, 123, 0, -1, 300};
    for (int key : keys)
        for (bool shift : {false, true}) {
            EXPECT_EQ(AppendKey("ab", key, false, shift, false), "ab") << key << (shift ? " Shift" : "");
            EXPECT_EQ(KeyName(key, true, shift), "") << key << (shift ? " Shift" : "");
        }
}

TEST(TextEntry, BackspaceRemovesTheLastCharacterAndIsNamed) {
    EXPECT_EQ(AppendKey("cat", 8, false, false, false), "ca");
    EXPECT_EQ(AppendKey("c", 8, false, true, true), "");
    // Backspace on an empty text has nothing to remove and must give back an empty text.
    EXPECT_EQ(AppendKey("", 8, false, false, false), "");
    EXPECT_EQ(KeyName(8, false, false), "back space");
    EXPECT_EQ(KeyName(8, true, true), "back space");
}

struct LimitCase {
    std::size_t length;
    bool longText;
    int key;
    std::size_t lengthAfter;
};

TEST(TextEntry, FieldsStopAtFiftyCharactersAndLongTextsAtAHundred) {
    // The limit stops growth but never cuts: a field of 60 characters stays at 60 on a letter, and
    // Backspace still takes it to 59. The pair of rows with 50 and 'A' shows that longText alone
    // decides between 50 and 51.
    const LimitCase cases[] = {
        {49, false, 'A', 50},  {50, false, 'A', 50},  {50, false, 32, 50},   {50, false, 8, 49},
        {99, true, 'A', 100},  {100, true, 'A', 100}, {100, true, 32, 100},  {100, true, 8, 99},
        {50, true, 'A', 51},   {60, false, 'A', 60},  {60, false, 8, 59},    {0, false, 'A', 1},
    };
    for (const LimitCase& c : cases) {
        std::string text(c.length, 'x');
        EXPECT_EQ(AppendKey(text, c.key, false, false, c.longText).size(), c.lengthAfter)
            << c.length << " characters, key " << c.key << (c.longText ? ", long text" : "");
    }
}

TEST(TextEntry, DropLastWideRemovesOneCharacter) {
    // Wide strings count UTF-16 units, and the emoji takes two, so u"a😀" drops from three units to
    // one. Half of such a pair standing alone counts as one character: u"ab\xDE00" loses just that
    // unit and keeps the b.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"", u""},           {u"a", u""},          {u"ab", u"a"},          {u"ąć", u"ą"},
        {u"a😀", u"a"},       {u"😀", u""},         {u"a\xD83D", u"a"},     {u"ab\xDE00", u"ab"},
    };
    for (const auto& [text, dropped] : cases) EXPECT_EQ(DropLastWide(text), dropped) << text.size() << " units";
}

}  // namespace
}  // namespace editor
