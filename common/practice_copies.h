#pragma once
// The manifest of the native-language practice files that the program copied from practice/<code>/
// into its folder, one "fingerprint name" a line: the fingerprint of the bytes it copied tells
// whether the user has changed a copy since. An unchanged copy is the program's to replace or
// remove (and the uninstaller's); a changed one has become the user's and is never touched.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace practice_copies {

struct Copy {
    std::string name;  // a plain file name of the program folder
    std::uint64_t fingerprint = 0;

    friend bool operator==(const Copy&, const Copy&) = default;
};

// 64-bit FNV-1a of the bytes: enough to tell an edited file from the copy.
std::uint64_t Fingerprint(std::string_view bytes);

// The lines "0123456789abcdef name"; a line that is not one, or whose name is not a plain file
// name (a folder, "..", a slash), is passed over.
std::vector<Copy> ParseCopies(std::string_view text);

std::string CopiesText(const std::vector<Copy>& copies);

}  // namespace practice_copies
