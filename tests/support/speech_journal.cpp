/*
 * Splits the journal into lines and takes the text out of one; an unreadable journal gives no
 * lines.
 */
#include "tests/support/speech_journal.h"

#include "tests/support/temp_registry.h"

#include <sstream>

namespace testing_support {

std::vector<std::string> journalLines(const std::filesystem::path& journal) {
    std::vector<std::string> lines;
    std::istringstream in(fileContents(journal));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "5 en good day" gives "good day": only the first two spaces separate, and a line with fewer
// gives an empty string.
std::string spokenText(const std::string& line) {
    auto afterCode = line.find(' ');
    auto afterVoice = afterCode == std::string::npos ? afterCode : line.find(' ', afterCode + 1);
    return afterVoice == std::string::npos ? std::string() : line.substr(afterVoice + 1);
}

}  // namespace testing_support
