/*
 * Recognises test files by the end of their names and builds the sorted list that a browser shows.
 * ListTestFiles gathers the matching names behind the empty entry 0, sorts them with SortFileList
 * and only then cuts the list to its limit. Case is folded for a-z alone, byte by byte, so the
 * order depends on neither locale nor encoding.
 */
#include "parlomat/testfiles/rules/file_list.h"

#include <algorithm>
#include <system_error>

namespace testfiles {
namespace {

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperCased(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), upperAscii);
    return upper;
}

std::string_view extensionOf(FileFormat format) {
    switch (format) {
    case FileFormat::End: return ".END";
    case FileFormat::Ntd: return ".NTD";
    case FileFormat::Lew: return ".LEW";
    // None yields an empty extension, which IsListedName takes as "list nothing".
    case FileFormat::None: break;
    }
    return {};
}

std::string lowerCased(std::string_view upper) {
    std::string lower(upper);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Bytes compared as unsigned values, as the order of a name's characters.
int compareBytes(std::string_view a, std::string_view b) {
    // char_traits compares chars as unsigned, so bytes from 0x80 up sort after ASCII. When one
    // name begins the other, the shorter comes first: "AB" before "ABC".
    int order = std::char_traits<char>::compare(a.data(), b.data(), std::min(a.size(), b.size()));
    if (order != 0) return order;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// A name with its sorting key, made once per name rather than once per comparison.
struct Keyed {
    std::string key;
    std::string name;
};

// Must give the same order as ListsBefore, which makes its keys on every call. "abc.END" and
// "ABC.END" share a key, so their own bytes decide: 'A' (65) comes before 'a' (97).
bool keyedBefore(const Keyed& a, const Keyed& b) {
    int order = compareBytes(a.key, b.key);
    return order != 0 ? order < 0 : compareBytes(a.name, b.name) < 0;
}

}  // namespace

FileFormat FormatOfName(std::string_view name) {
    // A shorter name would make size() - 4 wrap around.
    if (name.size() < 4) return FileFormat::None;
    std::string tail = upperCased(name.substr(name.size() - 4));
    for (FileFormat format : {FileFormat::End, FileFormat::Ntd, FileFormat::Lew})
        if (tail == extensionOf(format)) return format;
    return FileFormat::None;
}

bool IsListedName(std::string_view name, FileFormat format) {
    std::string_view upper = extensionOf(format);
    // Every name ends with an empty string, so without this test the format None would list them
    // all.
    if (upper.empty()) return false;
    return name.ends_with(upper) || name.ends_with(lowerCased(upper));
}

bool ListsBefore(std::string_view a, std::string_view b) {
    int order = compareBytes(upperCased(a), upperCased(b));
    return order != 0 ? order < 0 : compareBytes(a, b) < 0;
}

void SortFileList(std::vector<std::string>& list) {
    // Below three entries there is at most one file to sort. This also keeps size() - 1 from
    // wrapping on an empty list.
    if (list.size() < 3) return;
    std::vector<Keyed> keyed;
    keyed.reserve(list.size() - 1);
    // Braced initialisers run from left to right, so the key is made before the name is moved
    // away.
    for (std::size_t i = 1; i < list.size(); ++i) keyed.push_back({upperCased(list[i]), std::move(list[i])});
    std::sort(keyed.begin(), keyed.end(), keyedBefore);
    for (std::size_t i = 1; i < list.size(); ++i) list[i] = std::move(keyed[i - 1].name);
}

std::vector<std::string> ListTestFiles(const std::filesystem::path& folder, FileFormat format) {
    std::vector<std::string> list(1);
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error), end;
    // A folder that cannot be opened sets `error` and skips the loop; an error on the way ends it
    // and keeps the names found so far. Subfolders do not count towards the limit.
    for (std::size_t seen = 0; !error && entries != end && seen < MaxEnumeratedEntries; entries.increment(error)) {
        std::error_code kindError;  // a dangling link is a file that cannot be opened, not a folder
        if (entries->is_directory(kindError)) continue;
        ++seen;
        std::string name = entries->path().filename().string();
        if (IsListedName(name, format)) list.push_back(std::move(name));
    }
    // The first files in the browser's order, whatever order the folder gives them in.
    SortFileList(list);
    // The extra one is the empty entry 0: with 10000 files the list has 10001 entries.
    if (list.size() > MaxListedFiles + 1) list.resize(MaxListedFiles + 1);
    return list;
}

std::string_view ListEntry(const std::vector<std::string>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(index)];
}

}  // namespace testfiles
