#pragma once
// The test files that a browser lists: the names in a folder that end in one of the two listed
// spellings of a format's extension, sorted for the list. Entry 0 of a list is always an empty
// line, so the files are entries 1..LastFileIndex.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testfiles {

// At most this many folder entries are looked at, and the first MaxListedFiles of them in the
// browser's order listed.
constexpr std::size_t MaxEnumeratedEntries = 250000;
constexpr std::size_t MaxListedFiles = 10000;

enum class FileFormat { None, End, Ntd, Lew };

// The format a name stands for: its last four characters, a-z upper-cased, are ".END", ".NTD"
// or ".LEW".
FileFormat FormatOfName(std::string_view name);

// Listed names end exactly in the lower-case or the upper-case extension (".end" or ".END"), so
// a mixed spelling such as ".End" is not listed although it would be recognised.
bool IsListedName(std::string_view name, FileFormat format);

// The order of the list: names compared byte for byte with a-z upper-cased. Names that are equal
// that way follow their own bytes, so at the first place where they differ the upper-case letter
// comes first ("ABC.END", "abc.END", "abc.end"); the order never depends on the folder's.
bool ListsBefore(std::string_view a, std::string_view b);

// Sorts entries 1.. of a list; entry 0 stays in place.
void SortFileList(std::vector<std::string>& list);

// The list of a folder's files of the format: entry 0 empty, then the sorted names. Folders are
// never listed; a folder that cannot be read lists nothing.
std::vector<std::string> ListTestFiles(const std::filesystem::path& folder, FileFormat format);

// The index of the last file, 0 when there is none.
inline int LastFileIndex(const std::vector<std::string>& list) {
    return list.empty() ? 0 : static_cast<int>(list.size()) - 1;
}

// The entry at an index; past the end of the list (or before it) the empty line.
std::string_view ListEntry(const std::vector<std::string>& list, int index);

}  // namespace testfiles
