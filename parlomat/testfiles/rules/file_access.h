#pragma once
// Loading and saving test files, their headers, results files and "orvandel.txt" on disk. Every
// call reads or writes one whole file and keeps nothing open. A file that is missing, cannot be
// read or is malformed changes nothing in the TestFile; a file is written beside its target and
// renamed over it, so a failed write leaves the old file whole. Each outcome says what happened,
// naming the file, so that the caller can tell the user.

#include <filesystem>
#include <string>

#include "parlomat/testfiles/rules/ntd_format.h"
#include "parlomat/testfiles/rules/results_format.h"
#include "parlomat/testfiles/rules/records.h"
#include "parlomat/testfiles/rules/file_header.h"

namespace testfiles {

// Far above any file of 99 records; a bigger file is not one of ours.
constexpr std::size_t MaxStoredFileBytes = std::size_t{16} << 20;

enum class FileStatus {
    Done,
    Missing,     // no file at the path
    Unreadable,  // a folder, a FIFO, a file too large, a read error
    Malformed,   // read, but not a file of its format
    Unwritable,  // the new file could not be written; the old one is as it was
};

struct FileOutcome {
    FileStatus status = FileStatus::Done;
    std::string message;  // empty when done; otherwise the path and the reason
    bool ok() const { return status == FileStatus::Done; }
};

struct HeaderRead {
    FileOutcome outcome;
    TestHeader header;  // filled only when the outcome is ok
};

struct ImportNameRead {
    FileOutcome outcome;
    std::string name;
};

using Path = std::filesystem::path;

FileOutcome LoadEndFile(const Path& path, TestFile& file);
FileOutcome SaveEndFile(const Path& path, const TestFile& file);

FileOutcome LoadLewFile(const Path& path, TestFile& file);
// Sets RecordCount to the last record with a word, then writes.
FileOutcome SaveLewFile(const Path& path, TestFile& file);

FileOutcome LoadNtdFile(const Path& path, TestFile& file);
FileOutcome SaveNtdFile(const Path& path, const TestFile& file, const NtdSettings& settings);

HeaderRead ReadEndHeader(const Path& path);
HeaderRead ReadLewHeader(const Path& path);
HeaderRead ReadNtdHeader(const Path& path);

// Reads the results of the loaded test: the record lines are as many as its RecordCount.
FileOutcome ReadResults(const Path& path, TestFile& file);
// Counts the mistaken records, dates the results `today` and writes them.
FileOutcome WriteResults(const Path& path, TestFile& file, CalendarDate today);

// The first line of "orvandel.txt" in `folder`.
ImportNameRead ReadImportName(const Path& folder);

}  // namespace testfiles
