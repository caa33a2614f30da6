#pragma once
// Importing without a terminal: word lists that the user puts in the folder "import" of the
// program folder are imported into the program folder with the native language of the options,
// and moved to "import/done". A list that cannot be imported stays where it is.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace importing {

constexpr const char* ImportFolderName = "import";
constexpr const char* DoneFolderName = "done";
constexpr std::size_t MaxFolderListBytes = std::size_t{8} << 20;  // larger lists: the command

// Imports the waiting lists in name order until `budget` is spent (the rest wait for the next
// time) and returns what to say: how many entries of which lists came through and what was left
// out, then the lists that could not be imported with their reasons, each told only once
// (`told` keeps their names). Empty when there was nothing to import or to tell.
std::string ImportWaitingLists(const std::filesystem::path& programFolder, std::int32_t nativeLanguage,
                               std::vector<std::string>& told, std::chrono::milliseconds budget);

}  // namespace importing
