#pragma once
// A listed file's name as the browser shows and speaks it. Names on disk are bytes, normally
// UTF-8; the browser keeps them as they are, so that any file can be opened and deleted, and
// decodes them only for the screen and the voice.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace testfiles {

// The name without its last four characters (the dot and the extension letters).
std::string_view BaseName(std::string_view name);

// ".", "_" and "-" become spaces, so that the voice reads the parts as words.
std::string SpeakableName(std::string_view text);

bool IsValidUtf8(std::string_view bytes);

// The name as text: decoded from UTF-8, or, when it is not valid UTF-8 (a name from an older
// system), from the system code page byte by byte, so that it still reads as something.
std::u16string ShownName(std::string_view bytes);

}  // namespace testfiles
