#pragma once
// What the browser shows and says of the highlighted file without loading its records: the
// description and record count from its header, and the stored results of its last run.

#include "parlomat/testfiles/rules/file_list.h"
#include "parlomat/testfiles/rules/results_format.h"
#include "parlomat/testfiles/rules/file_header.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace testfiles {

struct Preview {
    TestHeader header;
    std::uint16_t MistakenRecords = 0;
    std::uint16_t DurationMinutes = 0;
    CalendarDate date;

    friend bool operator==(const Preview&, const Preview&) = default;
};

// "edr", "ntr" or "ler": the results extension that goes with a file's own format in the preview.
std::string_view PreviewResultsExtension(FileFormat format);

// The preview of the file at `path` read as `format`. A header that cannot be read leaves the
// preview empty; results that are missing or cannot be read leave no results.
Preview ReadPreview(const std::filesystem::path& path, FileFormat format);

// The spoken summary: description, questions, mistakes and minutes; empty when the file has no
// records. A long one is spoken in several requests by the speech client.
std::string PreviewSummary(const Preview& preview);

}  // namespace testfiles
