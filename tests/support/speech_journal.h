#pragma once
// The speech server's journal, as tests read it: one line per request, "code voice text".

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

std::vector<std::string> journalLines(const std::filesystem::path& journal);
// The text of a journal line, without its code and voice.
std::string spokenText(const std::string& line);

}  // namespace testing_support
