#include "parlomat/importing/language_lookup.h"

#include <cctype>
#include <string>

#include "platform/locale_id.h"

namespace importing {
namespace {

std::string folded(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    std::string out;
    for (char c : text.substr(0, end == std::string_view::npos ? 0 : end + 1))
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The exact name (the higher of two equal rows), else the first row whose name begins with the
// given words: "German" is "German Standard".
std::int32_t rowOfName(const options::LanguageTable& table, std::string_view name) {
    std::string wanted = folded(name);
    if (wanted.empty()) return 0;
    for (std::int32_t row = options::LanguageRows; row >= 1; --row)
        if (folded(table[static_cast<std::size_t>(row)].LanguageName) == wanted) return row;
    for (std::int32_t row = 1; row <= options::LanguageRows; ++row)
        if (folded(table[static_cast<std::size_t>(row)].LanguageName).starts_with(wanted + " ")) return row;
    return 0;
}

// Only letters, '_', '-' and '@' make a locale code; "English United States" is none.
bool looksLikeLocale(std::string_view text) {
    if (text.size() < 2) return false;
    for (char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '@' && c != '.') return false;
    return true;
}

std::int32_t rowOfLocale(const options::LanguageTable& table, std::string_view locale) {
    if (!looksLikeLocale(locale)) return 0;
    std::string name(locale);
    for (char& c : name)
        if (c == '-') c = '_';
    std::uint32_t lcid = locale_id::lcidOfLocale(name);
    return lcid == 0 ? 0 : options::LanguageRowOfLcid(table, static_cast<std::uint16_t>(lcid));
}

}  // namespace

std::int32_t FindLanguageRow(const options::LanguageTable& table, std::string_view nameOrLocale) {
    std::int32_t row = rowOfName(table, nameOrLocale);
    return row != 0 ? row : rowOfLocale(table, nameOrLocale);
}

testfiles::NtdSettings NtdSettingsForLanguage(std::int32_t row) {
    std::uint8_t charsetRow = options::CharsetForLanguage(row);
    return {options::BuildCharsetTable()[charsetRow].CharsetCode, static_cast<std::uint8_t>(row), 0};
}

}  // namespace importing
