/*
 * Splits a sorted key list into runs in one pass, counting how often each initials string has come
 * up, and tests texts byte by byte.
 */
#include "tools/practice_groups.h"

#include <algorithm>
#include <map>

namespace practice {

std::vector<LetterGroup> GroupByInitials(const std::vector<std::string>& keys, std::size_t perFile) {
    std::vector<LetterGroup> groups;
    std::map<std::string, int> uses;
    for (std::size_t first = 0; first < keys.size(); first += perFile) {
        // The last run takes what is left: 250 keys at 99 a file give 99, 99 and 52.
        std::size_t count = std::min(perFile, keys.size() - first);
        std::string letters{keys[first].front()};
        if (keys[first + count - 1].front() != letters[0]) letters += keys[first + count - 1].front();
        int use = ++uses[letters];
        groups.push_back({use == 1 ? letters : letters + std::to_string(use), first, count});
    }
    return groups;
}

bool IsPlainAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace practice
