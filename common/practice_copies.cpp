/*
 * Hashes file bytes and turns the list of copies into text and back. CopiesText writes each
 * fingerprint in the one form ParseCopies accepts, 16 lower-case hex digits, so the two must
 * change together.
 */
#include "common/practice_copies.h"

#include <cstdio>
#include <sstream>

namespace practice_copies {
namespace {

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Exactly 16 digits fill the 64 bits without overflow. Upper-case digits are refused, and `value`
// may hold a partial result after a failure.
bool parseHex(const std::string& digits, std::uint64_t& value) {
    if (digits.size() != 16) return false;
    value = 0;
    for (char c : digits) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return true;
}

}  // namespace

std::uint64_t Fingerprint(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // The cast keeps bytes from 0x80 up from being sign-extended, which would change the upper
    // bits of the hash where char is signed.
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return hash;
}

std::vector<Copy> ParseCopies(std::string_view text) {
    std::vector<Copy> copies;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        // The first space divides the line, so a name may itself hold spaces: "0123456789abcdef My
        // file.end" gives "My file.end".
        std::size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        Copy copy{line.substr(space + 1), 0};
        if (parseHex(line.substr(0, space), copy.fingerprint) && isPlainName(copy.name)) copies.push_back(copy);
    }
    return copies;
}

std::string CopiesText(const std::vector<Copy>& copies) {
    std::string text;
    for (const Copy& copy : copies) {
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(copy.fingerprint));
        text += std::string(digits) + " " + copy.name + "\n";
    }
    return text;
}

}  // namespace practice_copies
