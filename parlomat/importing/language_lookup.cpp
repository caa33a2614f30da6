/*
 * Turns a language given as text into a row number of the language table, with 0 for no match.
 * Three readings are tried in turn: the table's English name, the language's own name, and a
 * locale code. The last two share one path, from code to LCID to row, because OwnNames yields a
 * locale code and not a row. Names are compared only after folding, so both sides must be lower
 * case. The table is the caller's and is only read here.
 */
#include "parlomat/importing/language_lookup.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "platform/codepage.h"
#include "platform/locale_id.h"

namespace importing {
namespace {

// The lower-case letter of a UTF-16 unit in the scripts the language names are written in.
char16_t lowerUnit(char16_t c) {
    // U+00D7, the multiplication sign, lies in the middle of the Latin-1 capitals and has no lower
    // case, so it is left out.
    bool latin1 = (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    if (latin1 || (c >= 0x391 && c <= 0x3A9) || (c >= 0x410 && c <= 0x42F)) return static_cast<char16_t>(c + 0x20);
    // This Cyrillic block lies 0x50 below its small letters, not 0x20: U+0407 becomes U+0457.
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
    if (c >= 0x100 && c <= 0x17F && c % 2 == 0) return static_cast<char16_t>(c + 1);
    return c;
}

// Lower case, without spaces at either end.
std::string folded(std::string_view text) {
    std::u16string wide = codepage::utf8ToUtf16(text);
    for (char16_t& c : wide) c = lowerUnit(c);
    std::string out = codepage::utf16ToUtf8(wide);
    // Only spaces are trimmed. Text that is empty or all spaces becomes an empty string, which
    // rowOfName answers with 0.
    std::size_t first = out.find_first_not_of(' '), last = out.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

// The table's names are plain ASCII.
std::string asciiFolded(std::string_view name) {
    std::size_t end = name.find_last_not_of(' ');
    std::string out(name.substr(0, end == std::string_view::npos ? 0 : end + 1));
    // The cast to unsigned char is needed because tolower is undefined for negative values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Languages as their own speakers name them, lower case, with the locale code that finds the row.
constexpr std::array<std::pair<std::string_view, std::string_view>, 56> OwnNames = {{
    {"english", "en"}, {"deutsch", "de"}, {"fran\u00e7ais", "fr"}, {"francais", "fr"},
    {"espa\u00f1ol", "es"}, {"espanol", "es"}, {"castellano", "es"}, {"polski", "pl"},
    {"\u0440\u0443\u0441\u0441\u043a\u0438\u0439", "ru"}, {"italiano", "it"},
    {"portugu\u00eas", "pt"}, {"portugues", "pt"}, {"nederlands", "nl"}, {"svenska", "sv"},
    {"dansk", "da"}, {"norsk", "no"}, {"suomi", "fi"}, {"\u010de\u0161tina", "cs"}, {"cestina", "cs"},
    {"sloven\u010dina", "sk"}, {"magyar", "hu"}, {"rom\u00e2n\u0103", "ro"}, {"romana", "ro"},
    {"hrvatski", "hr"}, {"srpski", "sr@latin"}, {"\u0441\u0440\u043f\u0441\u043a\u0438", "sr"},
    {"sloven\u0161\u010dina", "sl"}, {"\u0431\u044a\u043b\u0433\u0430\u0440\u0441\u043a\u0438", "bg"},
    {"\u0443\u043a\u0440\u0430\u0457\u043d\u0441\u044c\u043a\u0430", "uk"},
    {"\u0431\u0435\u043b\u0430\u0440\u0443\u0441\u043a\u0430\u044f", "be"},
    {"\u03b5\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", "el"}, {"t\u00fcrk\u00e7e", "tr"},
    {"turkce", "tr"}, {"lietuvi\u0173", "lt"}, {"latvie\u0161u", "lv"}, {"eesti", "et"},
    {"\u00edslenska", "is"}, {"catal\u00e0", "ca"}, {"euskara", "eu"}, {"galego", "gl"},
    {"\u05e2\u05d1\u05e8\u05d9\u05ea", "he"}, {"\u0627\u0644\u0639\u0631\u0628\u064a\u0629", "ar"},
    {"\u0641\u0627\u0631\u0633\u06cc", "fa"}, {"\u0939\u093f\u0928\u094d\u0926\u0940", "hi"},
    {"\u65e5\u672c\u8a9e", "ja"}, {"\u4e2d\u6587", "zh"}, {"\ud55c\uad6d\uc5b4", "ko"},
    {"ti\u1ebfng vi\u1ec7t", "vi"}, {"\u0e44\u0e17\u0e22", "th"}, {"bahasa indonesia", "id"},
    {"bahasa melayu", "ms"}, {"kiswahili", "sw"}, {"afrikaans", "af"}, {"shqip", "sq"},
    {"cymraeg", "cy"}, {"gaeilge", "ga"},
}};

// An empty result means no such name; looksLikeLocale then refuses it for being too short, so
// FindLanguageRow needs no check of its own.
std::string_view localeOfOwnName(const std::string& foldedName) {
    for (const auto& [name, locale] : OwnNames)
        if (name == foldedName) return locale;
    return {};
}

// The exact name (the higher of two equal rows), else the first row whose name begins with the
// given words: "German" is "German Standard".
std::int32_t rowOfName(const options::LanguageTable& table, std::string_view name) {
    std::string wanted = folded(name);
    if (wanted.empty()) return 0;
    // Counting down makes the higher of two equal names win. Row 0 is not searched, as 0 is the
    // answer for no match.
    for (std::int32_t row = options::LanguageRows; row >= 1; --row)
        if (asciiFolded(table[static_cast<std::size_t>(row)].LanguageName) == wanted) return row;
    // The added space keeps the match to whole words: "german" finds "german standard" but would
    // not find "germanic". Counting up gives the lowest such row.
    for (std::int32_t row = 1; row <= options::LanguageRows; ++row)
        if (asciiFolded(table[static_cast<std::size_t>(row)].LanguageName).starts_with(wanted + " ")) return row;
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
    // The lookup is given underscores, so "pl-PL" is asked for as "pl_PL". An LCID of 0 counts as
    // unknown.
    std::uint32_t lcid = locale_id::lcidOfLocale(name);
    return lcid == 0 ? 0 : options::LanguageRowOfLcid(table, static_cast<std::uint16_t>(lcid));
}

}  // namespace

// Each later reading runs only when the earlier ones gave 0. If no table name fits "Deutsch",
// OwnNames turns it into "de" and the locale path finds the row.
std::int32_t FindLanguageRow(const options::LanguageTable& table, std::string_view nameOrLocale) {
    std::int32_t row = rowOfName(table, nameOrLocale);
    if (row == 0) row = rowOfLocale(table, localeOfOwnName(folded(nameOrLocale)));
    return row != 0 ? row : rowOfLocale(table, nameOrLocale);
}

bool IsEnglishRow(const options::LanguageTable& table, std::int32_t row) {
    // The low ten bits of an LCID are the primary language, and 0x09 is English: 0x0409 and 0x0809
    // both give 0x09. The range test must come first, as it guards the index.
    return row > 0 && row <= options::LanguageRows && (table[static_cast<std::size_t>(row)].LanguageLcid & 0x3FF) == 0x09;
}

testfiles::NtdSettings NtdSettingsForLanguage(std::int32_t row) {
    // The row is stored in eight bits and is not checked here, so pass one that FindLanguageRow
    // has found.
    std::uint8_t charsetRow = options::CharsetForLanguage(row);
    return {options::BuildCharsetTable()[charsetRow].CharsetCode, static_cast<std::uint8_t>(row), 0};
}

}  // namespace importing
