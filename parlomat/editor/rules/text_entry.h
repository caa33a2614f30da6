#pragma once
// English text is built from key codes through a fixed US-English mapping, whatever layout the
// desktop uses, and each key has a name that is spoken so that a blind user hears what was typed.

#include <cstddef>
#include <string>
#include <string_view>

namespace editor {

constexpr std::size_t FieldLimit = 50;      // a record field or a test answer
constexpr std::size_t LongTextLimit = 100;  // the description or a file name

// One key applied to an 8-bit text: Backspace removes the last character, a typing key appends
// its character while the text is shorter than its limit, every other key changes nothing.
// `shiftAlone` is true only when Shift was the one modifier held.
std::string AppendKey(std::string text, int key, bool capsLock, bool shiftAlone, bool longText);

// The spoken name of a key; empty for keys that have none.
std::string KeyName(int key, bool capsLock, bool shiftAlone);

// The text without its last character; a surrogate pair goes as one character.
std::u16string DropLastWide(std::u16string_view text);

}  // namespace editor
