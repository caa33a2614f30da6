#pragma once
// A native language named by the user or by a file: a row of the language table.

#include <cstdint>
#include <string_view>

#include "parlomat/options/rules/languages.h"
#include "parlomat/testfiles/rules/ntd_format.h"

namespace importing {

// The row of an English name ("Polish", "german standard"; "German" alone is the first German
// row; letter case and the table's trailing spaces do not matter), of the language's own name
// ("Deutsch", "Français", "Русский") or of a locale code ("pl_PL", "pl-PL", "pl"); 0 when none
// fits. A name shared by two rows gives the higher, as the system's
// language does.
std::int32_t FindLanguageRow(const options::LanguageTable& table, std::string_view nameOrLocale);

// True for the rows of English ("English United States", ...).
bool IsEnglishRow(const options::LanguageTable& table, std::int32_t row);

// What a new ".ntd" of that language records: its row, its first keyboard layout and the code of
// its character set.
testfiles::NtdSettings NtdSettingsForLanguage(std::int32_t row);

}  // namespace importing
