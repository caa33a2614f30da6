/*
 * Checks the language table against the keyboard it drives: each identifier in the table has to
 * load in the expected input mode, and choosing a row and index has to activate that slot's layout
 * or change nothing. The fixture gives each test its own table and keyboard, already switched to
 * English.
 */
#include <gtest/gtest.h>

#include "parlomat/options/rules/keyboard_layouts.h"

#include <set>
#include <string>

namespace options {
namespace {

keys::KeyStroke keyA() {
    keys::KeyStroke stroke;
    stroke.key = 'A';
    return stroke;
}

using keyboard::InputMode;

// Both spellings of the prefix count, because the table's identifiers keep their case as written.
bool isInputMethod(std::string_view identifier) {
    return identifier.starts_with("e0") || identifier.starts_with("E0");
}

// One keyboard for all identifiers, as the program has: each keymap is compiled once.
TEST(KeyboardLayouts, EveryLayoutOfTheTableLoads) {
    LanguageTable table = BuildLanguageTable();
    keyboard::Keyboard keyboard;
    // The set folds repeated identifiers into one, but it compares case, so two spellings of the
    // same layout would count twice. The expected total below has to follow any change to the
    // distinct identifiers.
    std::set<std::string> identifiers;
    for (const auto& row : table)
        for (auto identifier : row.Layouts)
            if (!identifier.empty()) identifiers.emplace(identifier);
    EXPECT_EQ(identifiers.size(), 91u);
    for (const auto& identifier : identifiers) {
        // A failed load ends the test, since the checks below would then describe the previous
        // layout.
        ASSERT_TRUE(keyboard::loadKeyboardLayout(keyboard, identifier, keyboard::KLF_ACTIVATE)) << identifier;
        InputMode expected = isInputMethod(identifier) ? InputMode::DesktopText : InputMode::Keymap;
        EXPECT_EQ(keyboard::activeMode(keyboard), expected) << identifier;
        EXPECT_EQ(keyboard::activeLayout(keyboard), identifier);
        if (expected == InputMode::Keymap) {
            EXPECT_NE(keyboard::translateKey(keyboard, keyA()), u"") << identifier << " types nothing on A";
        }
    }
}

class NativeLayouts : public ::testing::Test {
protected:
    LanguageTable table = BuildLanguageTable();
    keyboard::Keyboard keyboard;
    void SetUp() override { ActivateEnglishLayout(keyboard); }
};

TEST_F(NativeLayouts, EnglishLayoutIsUsEnglish) {
    // Moves away from English first: SetUp already activated it, so otherwise the next call could
    // do nothing and still pass.
    ActivateNativeLayout(keyboard, table, 105, 0);
    ActivateEnglishLayout(keyboard);
    EXPECT_EQ(keyboard::activeLayout(keyboard), "00000409");
    EXPECT_EQ(keyboard::translateKey(keyboard, keyA()), u"a");
}

struct ActivationCase {
    std::int32_t row, index;
    const char* layout;  // active afterwards
};

TEST_F(NativeLayouts, ActivatesTheChosenLayoutOfTheRow) {
    const ActivationCase cases[] = {
        {97, 0, "00000415"}, {97, 1, "00010415"}, {97, 2, "00000409"}, {105, 0, "00000419"},
        {152, 0, "0000041f"}, {152, 1, "0000041f"}, {79, 0, "e0010411"}, {25, 0, "0000141A"},
    };
    // The keyboard is shared by the rows, so each activation starts from the layout the row before
    // it left.
    for (const auto& c : cases) {
        ActivateNativeLayout(keyboard, table, c.row, c.index);
        EXPECT_EQ(keyboard::activeLayout(keyboard), c.layout) << "row " << c.row << " index " << c.index;
    }
}

TEST_F(NativeLayouts, AnEmptyOrImpossibleSlotLeavesTheLayoutAsItWas) {
    // Starts on a layout other than the fixture's English, so that a fall back to English would
    // show as a change.
    ActivateNativeLayout(keyboard, table, 105, 0);
    // Negative and very large numbers stand beside ordinary ones, so both row and index need
    // checking at both ends before the table is read.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {142, 1}, {142, 4}, {0, 0}, {105, 2}, {105, 5}, {105, -1}, {161, 0}, {-1, 0}, {100000, 3},
    };
    for (auto [row, index] : cases) {
        ActivateNativeLayout(keyboard, table, row, index);
        EXPECT_EQ(keyboard::activeLayout(keyboard), "00000419") << "row " << row << " index " << index;
        EXPECT_EQ(keyboard::translateKey(keyboard, keyA()), u"ф");
    }
}

}  // namespace
}  // namespace options
