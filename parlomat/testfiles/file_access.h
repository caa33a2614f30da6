#pragma once
// Whole-file reading and atomic replacing for the test files, results files and "orvandel.txt".
// Everything this subsystem does on disk goes through these two calls.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace testfiles {

enum class ReadError { None, Missing, NotRegularFile, TooLarge, Failed };

struct WholeFile {
    ReadError error = ReadError::None;
    std::string bytes;
    std::string reason;  // what went wrong, for the user; empty when read
};

// The file's bytes. Folders, FIFOs and devices are refused without blocking, and so is a file of
// more than `maxBytes`.
WholeFile readWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Writes `bytes` beside `path`, flushes them to disk and renames them over it, so the old file
// stays whole until the new one is complete. The reason when that failed; the old file is then
// untouched and nothing is left beside it.
std::optional<std::string> replaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace testfiles
