/*
 * Joins the format parsers and writers to the disk. Loads, header reads and result reads pass a
 * parser to parseFile, which reads the file under the size limit and turns a read or parse failure
 * into a FileOutcome. Saves build the complete bytes first and hand them to writeFile, which
 * replaces the target in one step. Nothing is kept between calls; the TestFile belongs to the
 * caller.
 */
#include "parlomat/testfiles/rules/file_access.h"

#include "parlomat/testfiles/rules/import_name.h"
#include "parlomat/testfiles/rules/text_formats.h"
#include "platform/file_io.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace testfiles {
namespace {

FileOutcome failure(FileStatus status, const Path& path, const std::string& reason) {
    return {status, path.string() + ": " + reason};
}

// Only a missing file keeps a status of its own, so a caller can tell "not there yet" from "there
// but not readable"; the message still carries the exact reason.
FileStatus statusOf(file_io::ReadError error) {
    return error == file_io::ReadError::Missing ? FileStatus::Missing : FileStatus::Unreadable;
}

// A replaced file keeps its permissions; a new one gets the user's usual ones.
mode_t modeFor(const Path& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    // Read and write for everybody, less what the umask takes away: 0666 with a umask of 027 gives
    // 0640.
    return 0666 & ~mask;
}

// Reads the file and hands its bytes to `parse`; the outcome says why when either failed.
template <typename Parse>
FileOutcome parseFile(const Path& path, Parse parse) {
    // When reading fails, `parse` is not called, so whatever it would have filled stays as it was.
    file_io::ReadResult whole = file_io::readFile(path, MaxStoredFileBytes);
    if (whole.error != file_io::ReadError::None)
        return {statusOf(whole.error), path.string() + " " + file_io::describe(whole.error)};
    ParseOutcome parsed = parse(whole.bytes);
    if (!parsed.accepted) return failure(FileStatus::Malformed, path, parsed.problem);
    return {};
}

// The mode is looked up before the replacement, while the old file is still at the path. errno is
// read straight after the failed call, before anything else can change it.
FileOutcome writeFile(const Path& path, const std::string& bytes) {
    file_io::WriteOptions options;
    options.mode = modeFor(path);
    if (!file_io::replaceFile(path, bytes, options)) return failure(FileStatus::Unwritable, path, std::strerror(errno));
    return {};
}

using HeaderParser = ParseOutcome (*)(std::string_view, TestHeader&);

// The lambda fills read.header in place, so the outcome and the header come back together.
HeaderRead readHeader(const Path& path, HeaderParser parse) {
    HeaderRead read;
    read.outcome = parseFile(path, [&](std::string_view bytes) { return parse(bytes, read.header); });
    return read;
}

}  // namespace

FileOutcome LoadEndFile(const Path& path, TestFile& file) {
    return parseFile(path, [&](std::string_view bytes) { return ParseEndFile(bytes, file); });
}

FileOutcome SaveEndFile(const Path& path, const TestFile& file) { return writeFile(path, EndFileBytes(file)); }

FileOutcome LoadLewFile(const Path& path, TestFile& file) {
    return parseFile(path, [&](std::string_view bytes) { return ParseLewFile(bytes, file); });
}

FileOutcome SaveLewFile(const Path& path, TestFile& file) {
    // The count must be set before LewFileBytes builds the contents. It stays changed in `file`
    // even when the write then fails.
    file.RecordCount = static_cast<std::uint8_t>(LastFilledRecord(file, RecordText::FirstAnswers));
    return writeFile(path, LewFileBytes(file));
}

FileOutcome LoadNtdFile(const Path& path, TestFile& file) {
    return parseFile(path, [&](std::string_view bytes) { return ParseNtdFile(bytes, file); });
}

FileOutcome SaveNtdFile(const Path& path, const TestFile& file, const NtdSettings& settings) {
    return writeFile(path, NtdFileBytes(file, settings));
}

// The .END and .LEW headers share one text parser; only .NTD needs its own.
HeaderRead ReadEndHeader(const Path& path) { return readHeader(path, ParseTextHeader); }
HeaderRead ReadLewHeader(const Path& path) { return readHeader(path, ParseTextHeader); }
HeaderRead ReadNtdHeader(const Path& path) { return readHeader(path, ParseNtdHeader); }

FileOutcome ReadResults(const Path& path, TestFile& file) {
    return parseFile(path, [&](std::string_view bytes) { return ParseResults(bytes, file); });
}

FileOutcome WriteResults(const Path& path, TestFile& file, CalendarDate today) {
    // Stamping comes first so that the bytes carry the new date and count; `file` keeps them even
    // if writing fails.
    StampResults(file, today);
    return writeFile(path, ResultsFileBytes(file));
}

ImportNameRead ReadImportName(const Path& folder) {
    ImportNameRead read;
    // The lambda gives the same outcome for any contents, so the name is not judged here. If the
    // file cannot be read, the name stays empty.
    read.outcome = parseFile(folder / ImportFileName, [&](std::string_view bytes) {
        read.name = ParseImportName(bytes);
        return ParseOutcome{};
    });
    return read;
}

}  // namespace testfiles
