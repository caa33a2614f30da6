#pragma once
// The texts of other trainers' files made fit for a test file: one line of single spaces, HTML
// of flash-card exports removed, and English answers as the US key mapping can type them.

#include <string>
#include <string_view>
#include <vector>

namespace importing {

constexpr std::size_t MaxTypedAnswer = 50;

// Line breaks, tabs and runs of spaces become one space; none at either end.
std::string OneLine(std::string_view text);

// Tags removed (a line break or a block's end leaves a space), entities decoded, "[sound:...]"
// references of flash-card exports removed.
std::string WithoutHtml(std::string_view html);

// Typographic quotes, dashes, ellipses and no-break spaces as their ASCII forms.
std::string PlainPunctuation(std::string_view text);

// True when every character is printable ASCII (a space to '~').
bool IsTypable(std::string_view text);

// The parts of a field between ';' or ',' outside brackets, each trimmed, empty ones left out.
std::vector<std::string> SplitAlternatives(std::string_view text, std::string_view separators = ";,");

}  // namespace importing
