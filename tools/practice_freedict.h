#pragma once
// The FreeDict English-to-X dictionaries in dictd's form (Debian's dict-freedict-eng-*): an
// index of headwords with base64 offsets and lengths into a dictzip (gzip) text of entries.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace practice {

struct Dictionary {
    std::string text;                                                                 // the whole uncompressed ".dict"
    std::map<std::string, std::vector<std::pair<std::size_t, std::size_t>>> entries;  // lower-case headword
};

std::optional<Dictionary> LoadDictionary(const std::string& indexPath, const std::string& dictPath);

// dictd's base64 numbers: "BSE" -> 83012.
std::size_t DictNumber(const std::string& digits);

// The entries of a headword in index order, letter case aside.
std::vector<std::string> EntriesOf(const Dictionary& dictionary, const std::string& headword);

// The first translation that an entry gives: the first line after the headword that is not an
// example, a note or a cross-reference, without sense numbers, abbreviations, grammar tags and
// bracketed remarks, up to its first comma or semicolon. Empty when there is none.
std::string TranslationOf(const std::string& entry);

// The entry that most likely holds a word's everyday sense: the longest in lines (the main sense
// carries the examples), the first of equals.
std::string MainEntry(const std::vector<std::string>& entries);

}  // namespace practice
