#pragma once
// One word list read into an import plan: delimited text streamed in pieces, KVTML parsed whole,
// the native language taken from the user, the file or the default, in that order.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "parlomat/importing/import_settings.h"

namespace importing {

// Fills `buffer` with up to `size` bytes of the input; 0 at its end.
using ReadPiece = std::function<std::size_t(char* buffer, std::size_t size)>;

ImportResult ImportDelimited(const ReadPiece& read, const std::string& stem, const ImportSettings& settings);
ImportResult ImportKvtml(std::string_view bytes, const std::string& stem, const ImportSettings& settings);

// True for the extensions read: ".kvtml", ".csv", ".tsv", ".txt" in any letter case.
bool IsImportable(const std::filesystem::path& file);

// The file read by its extension; `maxBytes` bounds what is read (a KVTML file is read whole).
ImportResult ImportFile(const std::filesystem::path& file, const ImportSettings& settings, std::size_t maxBytes);

}  // namespace importing
