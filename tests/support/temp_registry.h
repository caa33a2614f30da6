#pragma once
// A registry root of its own for one test, removed afterwards, so tests never share values.

#include "platform/registry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

struct TempFolder {
    std::filesystem::path path;
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

struct TempRegistry {
    TempFolder folder;
    TempRegistry();  // points PARLOMAT_REGISTRY at the folder
    ~TempRegistry();
};

// The whole of a file; empty when it cannot be read.
std::string fileContents(const std::filesystem::path& file);
// Replaces the file with exactly these bytes.
void writeFile(const std::filesystem::path& file, std::string_view bytes);
// Today's date as a results file's three lines hold it: year, month and day, each ended by CR LF.
std::string today();
// An English-English test file of the description and `records` records "q1".."qN", each with
// the one answer "a".
std::string numberedEndFile(const std::string& description, int records);

// The speech channel's values, as a test reads and writes them.
std::optional<std::string> channelString(const std::string& name);
void setChannelString(const std::string& name, const std::string& bytes);

}  // namespace testing_support
