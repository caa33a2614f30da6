#include "parlomat/editor/rules/text_entry.h"

#include "platform/keymap.h"

namespace editor {
namespace {

// A key whose characters and names are fixed: the digit row, punctuation, the keypad operators,
// Space and Backspace. A keypad operator gives its sign with and without Shift.
struct FixedKey {
    int Key;
    char Plain, Shifted;                      // '\0': the key types nothing
    std::string_view PlainName, ShiftedName;  // empty: the character is its own name
};

constexpr FixedKey FixedKeys[] = {
    {keymap::VK_BACK, '\0', '\0', "back space", "back space"},
    {keymap::VK_SPACE, ' ', ' ', "space", "space"},
    {48, '0', ')', "", "brackets closing"},
    {49, '1', '!', "", "Exclamation mark"},
    {50, '2', '@', "", "At sign"},
    {51, '3', '#', "", "Number sign"},
    {52, '4', '$', "", "Dollar sign"},
    {53, '5', '%', "", "Percent sign"},
    {54, '6', '^', "", "Circumflex accent"},
    {55, '7', '&', "", "Ampersand"},
    {56, '8', '*', "", "Asterisk"},
    {57, '9', '(', "", "brackets opening"},
    {keymap::VK_MULTIPLY, '*', '*', "Asterisk", "Asterisk"},
    {keymap::VK_ADD, '+', '+', "Plus sign", "Plus sign"},
    {keymap::VK_SUBTRACT, '-', '-', "minus sign", "minus sign"},
    {keymap::VK_DECIMAL, '.', '.', "dot", "dot"},
    {keymap::VK_DIVIDE, '/', '/', "Slash", "Slash"},
    {keymap::VK_OEM_1, ';', ':', "Semicolon", "Colon"},
    {keymap::VK_OEM_PLUS, '=', '+', "Equals sign", "Plus sign"},
    {keymap::VK_OEM_COMMA, ',', '\0', "comma", ""},
    {keymap::VK_OEM_MINUS, '-', '_', "minus sign", "underscore"},
    {keymap::VK_OEM_PERIOD, '.', '\0', "dot", ""},
    {keymap::VK_OEM_2, '/', '?', "Slash", "Question mark"},
    {keymap::VK_OEM_3, '`', '`', "Grave accent", "Apostrophe"},
    {keymap::VK_OEM_4, '[', '{', "box brackets opening", "brackets opening"},
    {keymap::VK_OEM_5, '\\', '|', "Backslash", "vertical bar"},
    {keymap::VK_OEM_6, ']', '}', "box brackets closing", "brackets closing"},
    {keymap::VK_OEM_7, '\'', '"', "Apostrophe", "Double quotes"},
};

const FixedKey* findFixedKey(int key) {
    for (const FixedKey& fixed : FixedKeys)
        if (fixed.Key == key) return &fixed;
    return nullptr;
}

// Caps Lock and Shift cancel each other out, as on the keyboard.
char letterOf(int key, bool capsLock, bool shiftAlone) {
    char upper = static_cast<char>(key);
    return capsLock != shiftAlone ? upper : static_cast<char>(upper - 'A' + 'a');
}

// The character a key types, '\0' for none. The keypad digits give their digit with Shift too,
// as the key is labelled; the other codes of the typing ranges (system, browser and media keys,
// F13 and above, the keypad separator) give nothing rather than the character of their code.
char typedCharacter(int key, bool capsLock, bool shiftAlone) {
    if (key >= 'A' && key <= 'Z') return letterOf(key, capsLock, shiftAlone);
    if (key >= keymap::VK_NUMPAD0 && key <= keymap::VK_NUMPAD0 + 9)
        return static_cast<char>('0' + key - keymap::VK_NUMPAD0);
    const FixedKey* fixed = findFixedKey(key);
    if (fixed == nullptr) return '\0';
    return shiftAlone ? fixed->Shifted : fixed->Plain;
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string AppendKey(std::string text, int key, bool capsLock, bool shiftAlone, bool longText) {
    if (key == keymap::VK_BACK) {
        if (!text.empty()) text.pop_back();
        return text;
    }
    char typed = typedCharacter(key, capsLock, shiftAlone);
    std::size_t limit = longText ? LongTextLimit : FieldLimit;
    if (typed != '\0' && text.size() < limit) text.push_back(typed);
    return text;
}

std::string KeyName(int key, bool capsLock, bool shiftAlone) {
    if (const FixedKey* fixed = findFixedKey(key)) {
        std::string_view name = shiftAlone ? fixed->ShiftedName : fixed->PlainName;
        if (!name.empty()) return std::string(name);
    }
    char typed = typedCharacter(key, capsLock, shiftAlone);
    return typed == '\0' ? std::string() : std::string(1, typed);
}

std::u16string DropLastWide(std::u16string_view text) {
    std::size_t keep = text.empty() ? 0 : text.size() - 1;
    if (keep > 0 && isLowSurrogate(text[keep]) && isHighSurrogate(text[keep - 1])) --keep;
    return std::u16string(text.substr(0, keep));
}

}  // namespace editor
