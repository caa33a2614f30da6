#pragma once
// The practice files as the generator hands them on, and the naming of files that hold a run of
// alphabetically sorted records by their first and last initials ("en_dic_ab.end").

#include <string>
#include <vector>

namespace practice {

struct GeneratedFile {
    std::string name;
    std::string bytes;
    int records = 0;
};

// A run of sorted keys that goes into one file: keys[first .. first + count).
struct LetterGroup {
    std::string letters;  // "ab", or "s" when the first and last initials are the same
    std::size_t first = 0;
    std::size_t count = 0;
};

// Cuts the sorted `keys` into runs of `perFile` and names each by the initials of its first and
// last key; a repeated name gets "2", "3", ... ("s", "s2").
std::vector<LetterGroup> GroupByInitials(const std::vector<std::string>& keys, std::size_t perFile);

// True when the text holds only printable ASCII: the 8-bit texts of generated files are the same
// bytes in every code page.
bool IsPlainAscii(const std::string& text);

}  // namespace practice
