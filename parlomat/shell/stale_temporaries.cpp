/*
 * Recognises leftover temporary files by name alone and deletes them from one folder, without
 * descending into others. A name must end in six letters or digits and then fit one of two
 * patterns.
 */
#include "parlomat/shell/stale_temporaries.h"

#include "platform/file_io.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace shell {
namespace {

constexpr std::size_t RandomPart = 6;  // mkstemp's XXXXXX

bool endsInRandomPart(std::string_view name) {
    // Keeps the subtraction below from wrapping round on a short name.
    if (name.size() < RandomPart) return false;
    std::string_view part = name.substr(name.size() - RandomPart);
    return std::all_of(part.begin(), part.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// The files that earlier versions saved through ".NAME.XXXXXX".
bool isSavedName(std::string_view name) {
    constexpr std::array<std::string_view, 6> Endings = {".end", ".ntd", ".lew", ".edr", ".ntr", ".ler"};
    if (name == "pm.ini") return true;
    // A bare ending such as ".end" is not enough. Only the name's side is lowered, so Endings must
    // stay in lower case.
    return name.size() > 4 && std::any_of(Endings.begin(), Endings.end(), [&](std::string_view ending) {
               std::string_view tail = name.substr(name.size() - 4);
               return std::equal(tail.begin(), tail.end(), ending.begin(), ending.end(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
           });
}

}  // namespace

bool IsStaleTemporary(std::string_view name) {
    if (!endsInRandomPart(name)) return false;
    if (name.starts_with(file_io::TemporaryPrefix)) return name.size() == file_io::TemporaryPrefix.size() + RandomPart;
    // The shortest match has nine characters: a dot, one character, a dot and the random part.
    // From ".pm.ini.a1B2c3" the next line takes "pm.ini".
    if (name.size() < RandomPart + 3 || name.front() != '.' || name[name.size() - RandomPart - 1] != '.') return false;
    std::string_view saved = name.substr(1, name.size() - RandomPart - 2);
    return isSavedName(saved);
}

void RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error), end;
    for (; !error && entries != end; entries.increment(error)) {
        // Kept apart from the loop's error, so one entry that cannot be examined or removed does
        // not end the pass.
        std::error_code kindError;
        if (entries->is_directory(kindError) || !IsStaleTemporary(entries->path().filename().string())) continue;
        std::filesystem::remove(entries->path(), kindError);
    }
}

}  // namespace shell
