#pragma once
// One word list read and imported: delimited text streamed in pieces, KVTML parsed whole (an XML
// document read at once, bounded by its own size), the native language taken from the user, the
// file or the default, in that order. The records go to the files as they fill.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "parlomat/importing/import_settings.h"

namespace importing {

// Fills `buffer` with up to `size` bytes of the input; 0 at its end.
using ReadPiece = std::function<std::size_t(char* buffer, std::size_t size)>;

// The list read into `plan`: its kind, language and groups set, each entry given to AddEntry (so
// that usable records go to `plan.take`). A problem when the list cannot be imported.
std::optional<std::string> ReadDelimited(const ReadPiece& read, const std::string& stem, const ImportSettings& settings,
                                         ImportPlan& plan);
std::optional<std::string> ReadKvtml(std::string_view bytes, const std::string& stem, const ImportSettings& settings,
                                     ImportPlan& plan);

// True for the extensions read: ".kvtml", ".csv", ".tsv", ".txt" in any letter case.
bool IsImportable(const std::filesystem::path& file);

// Where an import writes: the folder, whether existing files are replaced, and who hears of every
// left-out entry (the report that lists them all).
struct ImportTarget {
    std::filesystem::path folder;
    bool overwrite = false;
    LeftOutSink everyLeftOut;
};

// The file read by its extension and written into the target folder; `maxBytes` bounds what is
// read (a KVTML file is read whole).
ImportResult ImportFile(const std::filesystem::path& file, const ImportSettings& settings, std::size_t maxBytes,
                        const ImportTarget& target);

}  // namespace importing
