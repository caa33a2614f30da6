#pragma once
// The native languages the program teaches from, their keyboard layouts, and the font character
// sets that draw their texts. Row numbers are stored in the settings and in ".ntd" files.

#include <array>
#include <cstdint>
#include <string_view>

#include "parlomat/options/rules/settings.h"

namespace options {

constexpr int LanguageRows = 160;
constexpr int MaxLayouts = 5;
constexpr int CharsetRows = 20;

struct LanguageRow {
    std::string_view LanguageName;  // shown and spoken, trailing spaces included
    std::uint16_t LanguageLcid = 0;
    std::uint8_t LayoutCount = 0;
    std::array<std::string_view, MaxLayouts> Layouts;  // Windows layout identifiers; "" from LayoutCount on
};

// Row 0 is empty: a system language that is not in the table.
using LanguageTable = std::array<LanguageRow, LanguageRows + 1>;

struct CharsetRow {
    std::string_view CharsetName;  // shown and spoken on the options screen
    std::uint8_t CharsetCode = 0;  // the font's character-set property; ".ntd" files store this
};

using CharsetTable = std::array<CharsetRow, CharsetRows>;

LanguageTable BuildLanguageTable();
CharsetTable BuildCharsetTable();

// The highest row 1..160 whose identifier is `lcid`; 0 when none is.
std::int32_t LanguageRowOfLcid(const LanguageTable& table, std::uint16_t lcid);

// The character-set row that draws the language of `languageRow`; 0 (ANSI) for rows without one.
std::uint8_t CharsetForLanguage(std::int32_t languageRow);

// NativeLanguage from the system default locale, and Charset from that language.
void DetectNativeLanguage(Settings& settings, const LanguageTable& table);

}  // namespace options
