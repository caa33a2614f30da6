/*
 * Feeds key strokes to a keyboard and compares the text that comes back. Loading a layout selects
 * either a keymap, which translates strokes, or desktop text input, where translation returns
 * nothing. A dead key is remembered in the keyboard between strokes, so the order of calls matters
 * and most tests start with a keyboard of their own.
 */
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_registry.h"

#include <SDL.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace keyboard {
namespace {

using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

// Windows virtual-key codes. Letters and digits have the code of their ASCII capital or digit,
// which is why the tests can write 'A' or '2' directly.
constexpr std::uint8_t VkReturn = 13;
constexpr std::uint8_t VkShift = 16;
constexpr std::uint8_t VkOemPlus = 187;  // the key right of the digits' minus key: dead acute in German
constexpr std::uint8_t VkOem102 = 226;

KeyStroke stroke(std::uint8_t virtualKey, keys::ShiftState shift) {
    KeyStroke made;
    made.key = virtualKey;
    made.shift = shift;
    return made;
}
KeyStroke key(std::uint8_t virtualKey) {
    return stroke(virtualKey, {});
}
KeyStroke shifted(std::uint8_t virtualKey) {
    keys::ShiftState shift;
    shift.shift = true;
    return stroke(virtualKey, shift);
}
// AltGr is represented by the right Alt flag alone, without the control flag.
KeyStroke altGr(std::uint8_t virtualKey, bool withShift = false) {
    keys::ShiftState shift;
    shift.shift = withShift;
    shift.rightAlt = true;
    return stroke(virtualKey, shift);
}
// With Shift as well, the two cancel out on a letter: the US layout types "a" again.
KeyStroke capsLocked(std::uint8_t virtualKey, bool withShift = false) {
    keys::ShiftState shift;
    shift.shift = withShift;
    shift.capsLock = true;
    return stroke(virtualKey, shift);
}
KeyStroke withControl(std::uint8_t virtualKey) {
    keys::ShiftState shift;
    shift.ctrl = true;
    return stroke(virtualKey, shift);
}

// All strokes go to the same keyboard in order. A dead key adds an empty string at first and shows
// up in the text of a later stroke.
std::u16string typeAll(Keyboard& keyboard, std::initializer_list<KeyStroke> strokes) {
    std::u16string text;
    for (const auto& stroke : strokes) text += translateKey(keyboard, stroke);
    return text;
}

struct TypingCase {
    const char* layout;
    std::vector<KeyStroke> strokes;
    std::u16string expected;
};

TEST(Keyboard, LayoutsTypeTheirOwnCharacters) {
    // A letter code names the key's place on a US keyboard, not what it types: 'Q' gives "a" on
    // the French layout and 'Y' gives "z" on the German one. The French identifier appears in both
    // spellings because hexadecimal digits may have either case.
    const TypingCase cases[] = {
        {"00000409", {key('A')}, u"a"},
        {"00000409", {shifted('A')}, u"A"},
        {"00000409", {capsLocked('A')}, u"A"},
        {"00000409", {capsLocked('A', true)}, u"a"},
        {"00000409", {shifted('2'), key(' '), key(222)}, u"@ '"},
        {"00000409", {key(97), key(111)}, u"1/"},
        {"00000419", {key('A')}, u"ф"},
        {"00000419", {shifted('Q'), capsLocked(186)}, u"ЙЖ"},
        {"0000040C", {key('Q'), key('A'), key('2'), shifted('2')}, u"aqé2"},
        {"0000040c", {key('Q')}, u"a"},
        {"00000407", {key('Y'), key('Z'), key(186), key(VkOem102)}, u"zyö<"},
        {"00000407", {altGr('Q'), altGr('E')}, u"@€"},
        {"00000415", {altGr('A'), altGr('A', true), key('A')}, u"ąĄa"},
        {"00000408", {key('A'), key('B')}, u"αβ"},
        {"00000422", {key('S')}, u"і"},
        {"0000040D", {key('A')}, u"ש"},
        {"00000401", {key('B')}, u"لا"},  // one key, two letters
    };
    for (const auto& c : cases) {
        // A new keyboard for each row keeps a layout or pending dead key from reaching the next.
        Keyboard keyboard;
        ASSERT_TRUE(loadKeyboardLayout(keyboard, c.layout, KLF_ACTIVATE)) << c.layout;
        EXPECT_EQ(activeMode(keyboard), InputMode::Keymap) << c.layout;
        std::u16string text;
        for (const auto& stroke : c.strokes) text += translateKey(keyboard, stroke);
        EXPECT_EQ(text, c.expected) << c.layout;
    }
}

TEST(Keyboard, KeysWithoutCharactersAndShortcutsTypeNothing) {
    Keyboard keyboard;
    ASSERT_TRUE(loadKeyboardLayout(keyboard, "00000409", KLF_ACTIVATE));
    // Backspace is 8, Escape 27, the left arrow 37 and F1 112. Return and Backspace must give an
    // empty string too, not a control character.
    for (std::uint8_t virtualKey : {VkReturn, std::uint8_t{8}, std::uint8_t{27}, std::uint8_t{37}, VkShift,
                                    std::uint8_t{112}, std::uint8_t{0}})
        EXPECT_EQ(translateKey(keyboard, key(virtualKey)), u"") << int(virtualKey);
    // A shortcut must not also put its letter into the text.
    EXPECT_EQ(translateKey(keyboard, withControl('V')), u"");
    EXPECT_EQ(translateKey(keyboard, altGr('A')), u"") << "US English has no AltGr level";
}

TEST(Keyboard, DeadKeysCombineWithTheNextKey) {
    Keyboard keyboard;
    ASSERT_TRUE(loadKeyboardLayout(keyboard, "00000407", KLF_ACTIVATE));
    EXPECT_EQ(translateKey(keyboard, key(VkOemPlus)), u"");
    EXPECT_EQ(translateKey(keyboard, key('E')), u"é");
    // The case comes from the second key: Caps Lock on E turns the acute and the letter into "É".
    EXPECT_EQ(typeAll(keyboard, {key(VkOemPlus), capsLocked('E')}), u"É");
    EXPECT_EQ(typeAll(keyboard, {shifted(VkOemPlus), key('A')}), u"à");
    EXPECT_EQ(typeAll(keyboard, {key(192), key('O')}), u"ô");
    EXPECT_EQ(translateKey(keyboard, key('E')), u"e") << "the dead key was used up";
}

TEST(Keyboard, DeadKeyBeforeAKeyItDoesNotCombineWithTypesBoth) {
    Keyboard keyboard;
    ASSERT_TRUE(loadKeyboardLayout(keyboard, "00000407", KLF_ACTIVATE));
    EXPECT_EQ(typeAll(keyboard, {key(VkOemPlus), key('X')}), u"´x");
    // The same dead key twice types one accent, not two, and leaves nothing pending: the next line
    // starts afresh and gets "´1".
    EXPECT_EQ(typeAll(keyboard, {key(VkOemPlus), key(VkOemPlus)}), u"´");
    EXPECT_EQ(typeAll(keyboard, {key(VkOemPlus), key('1')}), u"´1");
}

TEST(Keyboard, DeadKeyWaitsThroughKeysWithoutCharacters) {
    Keyboard keyboard;
    ASSERT_TRUE(loadKeyboardLayout(keyboard, "00000407", KLF_ACTIVATE));
    // Shift arrives as a stroke of its own before the shifted letter. If it used up the accent,
    // "É" could not be typed this way.
    EXPECT_EQ(typeAll(keyboard, {key(VkOemPlus), key(VkShift), key(VkReturn), shifted('E')}), u"É");
}

TEST(Keyboard, ActivatingALayoutDropsAPendingDeadKey) {
    Keyboard keyboard;
    ASSERT_TRUE(loadKeyboardLayout(keyboard, "00000407", KLF_ACTIVATE));
    EXPECT_EQ(translateKey(keyboard, key(VkOemPlus)), u"");
    ASSERT_TRUE(loadKeyboardLayout(keyboard, "00000409", KLF_ACTIVATE));
    // An accent surviving the switch would change this result, so a plain "e" shows that it was
    // dropped.
    EXPECT_EQ(translateKey(keyboard, key('E')), u"e");
}

TEST(Keyboard, StartsOnDesktopTextInput) {
    Keyboard keyboard;
    EXPECT_EQ(activeMode(keyboard), InputMode::DesktopText);
    EXPECT_EQ(activeLayout(keyboard), "");
    EXPECT_EQ(translateKey(keyboard, key('A')), u"");
}

TEST(Keyboard, InputMethodsAndUnknownLayoutsUseDesktopTextInput) {
    // All four are well formed, so loading succeeds and the identifier is kept as spelled, even
    // where no keymap belongs to it. Starting from Russian shows that the old keymap stops typing,
    // and reloading it shows that the way back works.
    for (const char* identifier : {"E0010411", "e0080404", "12345678", "0000ABCD"}) {
        Keyboard keyboard;
        ASSERT_TRUE(loadKeyboardLayout(keyboard, "00000419", KLF_ACTIVATE));
        EXPECT_TRUE(loadKeyboardLayout(keyboard, identifier, KLF_ACTIVATE)) << identifier;
        EXPECT_EQ(activeMode(keyboard), InputMode::DesktopText) << identifier;
        EXPECT_EQ(activeLayout(keyboard), identifier);
        EXPECT_EQ(translateKey(keyboard, key('A')), u"") << identifier;
        ASSERT_TRUE(loadKeyboardLayout(keyboard, "00000419", KLF_ACTIVATE));
        EXPECT_EQ(translateKey(keyboard, key('A')), u"ф") << "after " << identifier;
    }
}

TEST(Keyboard, MalformedIdentifiersLeaveTheLayoutAsItWas) {
    Keyboard keyboard;
    ASSERT_TRUE(loadKeyboardLayout(keyboard, "00000419", KLF_ACTIVATE));
    // A valid identifier is exactly eight hexadecimal digits. These are empty, too short, too
    // long, or eight characters long with a letter or space that is no such digit.
    for (const char* identifier : {"", "409", "0000040", "000004090", "0000040G", "0000 409"}) {
        EXPECT_FALSE(loadKeyboardLayout(keyboard, identifier, KLF_ACTIVATE)) << '"' << identifier << '"';
        EXPECT_EQ(activeMode(keyboard), InputMode::Keymap);
        EXPECT_EQ(activeLayout(keyboard), "00000419");
        EXPECT_EQ(translateKey(keyboard, key('A')), u"ф");
    }
}

TEST(Keyboard, LoadingWithoutActivateKeepsTheActiveLayout) {
    Keyboard keyboard;
    ASSERT_TRUE(loadKeyboardLayout(keyboard, "00000419", KLF_ACTIVATE));
    // Success here means only that the layout loaded; without the flag the Russian one goes on
    // typing.
    EXPECT_TRUE(loadKeyboardLayout(keyboard, "0000040C", 0));
    EXPECT_EQ(activeLayout(keyboard), "00000419");
    EXPECT_EQ(translateKey(keyboard, key('A')), u"ф");
}

// Without the XKB data no keymap compiles: the layout stays what it was, and nothing fails.
TEST(Keyboard, AKeymapThatCannotBeCompiledLeavesTheLayoutAsItWas) {
    TempFolder emptyXkbData;
    // libxkbcommon looks for its data under this variable, so it is set before the keyboard is
    // created.
    ScopedEnvironment env{{"XKB_CONFIG_ROOT", emptyXkbData.path.string()}};
    Keyboard keyboard;
    // This identifier uses desktop text input and needs no keymap, so it loads even without the
    // data and gives the failed load a known state to preserve.
    ASSERT_TRUE(loadKeyboardLayout(keyboard, "E0010411", KLF_ACTIVATE));
    EXPECT_FALSE(loadKeyboardLayout(keyboard, "00000415", KLF_ACTIVATE));
    EXPECT_EQ(activeMode(keyboard), InputMode::DesktopText);
    EXPECT_EQ(activeLayout(keyboard), "E0010411");
    EXPECT_EQ(translateKey(keyboard, key('A')), u"");
}

TEST(Keyboard, CapsLockFollowsTheWindowSystemsState) {
    // The modifier state belongs to SDL and is shared by the whole process, so it is saved here
    // and put back at the end for later tests.
    SDL_Keymod before = SDL_GetModState();
    // Two flags are set together, so the check has to test the Caps Lock bit rather than compare
    // the whole value.
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_CAPS | KMOD_LSHIFT));
    EXPECT_TRUE(capsLockOn());
    SDL_SetModState(KMOD_NUM);
    EXPECT_FALSE(capsLockOn());
    SDL_SetModState(before);
}

}  // namespace
}  // namespace keyboard
