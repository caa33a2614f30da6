/*
 * Gathers what is known of a file from its header and its stored results, and words it for the
 * voice. ReadPreview reads the header first and looks for results only if that worked;
 * PreviewSummary then builds its sentences from the Preview alone, without touching the disk.
 */
#include "parlomat/testfiles/rules/file_preview.h"

#include "parlomat/testfiles/rules/file_access.h"

#include <memory>

namespace testfiles {
namespace {

HeaderRead readHeader(const std::filesystem::path& path, FileFormat format) {
    if (format == FileFormat::Ntd) return ReadNtdHeader(path);
    if (format == FileFormat::Lew) return ReadLewHeader(path);
    // Any other format is read as .END; ReadPreview has already turned None away.
    return ReadEndHeader(path);
}

// The results file is read as for a test of no records: only its five values.
void readStoredResults(const std::filesystem::path& path, Preview& preview) {
    auto scratch = std::make_unique<TestFile>();
    // Values are copied only after a successful read, so a failed one leaves the preview's zeros
    // in place.
    if (!ReadResults(path, *scratch).ok()) return;
    preview.MistakenRecords = scratch->MistakenRecords;
    preview.DurationMinutes = scratch->DurationMinutes;
    preview.date = {scratch->ResultYear, scratch->ResultMonth, scratch->ResultDay};
}

std::string questionsPart(std::int32_t count) {
    // Each part ends in a space so that the next can be appended directly. Zero does not arrive
    // here, as PreviewSummary returns earlier.
    return count == 1 ? "one question. " : std::to_string(count) + " questions. ";
}

std::string mistakesPart(int mistakes) {
    if (mistakes == 0) return " no mistake was made. ";
    if (mistakes == 1) return " one mistake was made. ";
    return std::to_string(mistakes) + " mistakes were made. ";
}

std::string minutesPart(int minutes) {
    if (minutes == 0) return "Test lasted for less than minute. ";
    if (minutes == 1) return "Test lasted for one minute. ";
    return "Test lasted for " + std::to_string(minutes) + "minutes. ";
}

}  // namespace

std::string_view PreviewResultsExtension(FileFormat format) {
    if (format == FileFormat::Ntd) return NtdResultsExtension;
    if (format == FileFormat::Lew) return ListeningResultsExtension;
    return EndResultsExtension;
}

Preview ReadPreview(const std::filesystem::path& path, FileFormat format) {
    Preview preview;
    if (format == FileFormat::None) return preview;
    HeaderRead read = readHeader(path, format);
    if (!read.outcome.ok()) return preview;
    preview.header = read.header;
    readStoredResults(ResultsPathFor(path.string(), PreviewResultsExtension(format)), preview);
    return preview;
}

std::string PreviewSummary(const Preview& preview) {
    // A preview whose header could not be read has a count of 0 and so stays silent. For "Colours"
    // with 1 record, 2 mistakes and 1 minute the result is "Colours. one question. 2 mistakes were
    // made. Test lasted for one minute. ".
    if (preview.header.HeaderRecordCount <= 0) return {};
    return preview.header.HeaderDescription + ". " + questionsPart(preview.header.HeaderRecordCount) +
           mistakesPart(preview.MistakenRecords) + minutesPart(preview.DurationMinutes);
}

}  // namespace testfiles
