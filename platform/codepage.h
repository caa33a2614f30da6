#pragma once
// 8-bit texts travel as bytes of the system code page: the Windows ANSI code page of the user's
// locale, windows-1252 when none fits.

#include <string>
#include <string_view>

namespace codepage {

// The locale name from LC_ALL, else LC_MESSAGES, else LANG ("" when none is set).
std::string localeName();
// "windows-1250" for "pl_PL.UTF-8", "windows-1252" for an unknown or empty name.
std::string codePageOfLocale(std::string_view locale);
// The code page of localeName(), looked up once.
const std::string& systemCodePage();

// Conversions; characters that do not fit become '?' (8-bit) or U+FFFD (wide).
std::u16string toWide(std::string_view bytes, const std::string& codePage = systemCodePage());
std::string fromWide(std::u16string_view text, const std::string& codePage = systemCodePage());
std::string utf16ToUtf8(std::u16string_view text);
std::u16string utf8ToUtf16(std::string_view text);

}  // namespace codepage
