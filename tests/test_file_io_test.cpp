/*
 * Checks on a real folder how test files, results files and the import name are stored and read
 * back. Each test of the fixture has its own TempFolder, passes a TestFile, mostly the one from
 * animals(), through a writer and compares the raw bytes or what the matching reader returns.
 * Failures show in the status and message of a FileOutcome, and the caller's data must survive a
 * failed load. The later tests provoke failed writes and then look at the folder, because the old
 * contents must stay whole with nothing left beside them.
 */
#include <gtest/gtest.h>

#include "parlomat/testfiles/rules/file_access.h"
#include "tests/support/temp_registry.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace testfiles {
namespace {

namespace fs = std::filesystem;
using testing_support::writeFile;
using testing_support::fileContents;
using testing_support::TempFolder;

// The names in the folder, to show that nothing was left beside a file.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory_iterator promises no order, so the names are sorted before a test compares them
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Records count from 1, and Answers is indexed by column first, then by record: "chat" is the
// third answer of record 2. The empty answers before it show whether a format keeps its columns in
// place.
TestFile animals() {
    TestFile file;
    file.Description = "Animals";
    file.RecordCount = 2;
    file.Questions[1] = "dog";
    file.Answers[1][1] = "hund";
    file.Questions[2] = "cat";
    file.Answers[3][2] = "chat";
    file.NativeQuestions[1] = u"pies";
    file.NativeQuestions[2] = u"kot";
    return file;
}

class TestFileStorage : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path at(const std::string& name) const { return folder.path / name; }
};

TEST_F(TestFileStorage, EachFormatSavesAndLoadsBack) {
    TestFile saved = animals();
    ASSERT_TRUE(SaveEndFile(at("a.end"), saved).ok());
    // After the description and the count come four lines a record, the question and its three
    // answers. Record 2 has no first or second answer, so two empty lines stand between "cat" and
    // "chat".
    EXPECT_EQ(fileContents(at("a.end")), "Animals\r\n2\r\ndog\r\nhund\r\n\r\n\r\ncat\r\n\r\n\r\nchat\r\n");
    TestFile loaded;
    ASSERT_TRUE(LoadEndFile(at("a.end"), loaded).ok());
    EXPECT_EQ(loaded.Questions[2], "cat");
    EXPECT_EQ(loaded.Answers[3][2], "chat");

    ASSERT_TRUE(SaveNtdFile(at("a.ntd"), saved, {238, 97, 1}).ok());
    // Emptied first, so that values left from the ".end" load cannot satisfy the checks below.
    loaded = {};
    ASSERT_TRUE(LoadNtdFile(at("a.ntd"), loaded).ok());
    EXPECT_EQ(loaded.NativeQuestions[1], u"pies");
    EXPECT_EQ(loaded.Answers[1][1], "hund");
    EXPECT_EQ(loaded.FileCharset, 238);

    HeaderRead header = ReadNtdHeader(at("a.ntd"));
    ASSERT_TRUE(header.outcome.ok());
    EXPECT_EQ(header.header.HeaderDescription, "Animals");
    EXPECT_EQ(header.header.HeaderRecordCount, 2);
    header = ReadEndHeader(at("a.end"));
    ASSERT_TRUE(header.outcome.ok());
    EXPECT_EQ(header.header.HeaderRecordCount, 2);
}

TEST_F(TestFileStorage, ListeningFileDropsTrailingEmptyRecordsButKeepsAGap) {
    TestFile file;
    file.Description = "Listen";
    file.RecordCount = 9;
    file.Answers[1][1] = "apple";
    file.Answers[1][2] = "pear";
    file.Answers[1][4] = "plum";
    ASSERT_TRUE(SaveLewFile(at("l.lew"), file).ok());
    // The save changes its argument: records 5 to 9 are empty, so the count falls from 9 to 4.
    // Record 3 is empty too, but it lies before "plum" and keeps its blank line.
    EXPECT_EQ(file.RecordCount, 4);
    EXPECT_EQ(fileContents(at("l.lew")), "Listen\r\n4\r\napple\r\npear\r\n\r\nplum\r\n");

    TestFile loaded;
    ASSERT_TRUE(LoadLewFile(at("l.lew"), loaded).ok());
    EXPECT_EQ(loaded.RecordCount, 4);
    EXPECT_EQ(loaded.Answers[1][4], "plum");
    HeaderRead header = ReadLewHeader(at("l.lew"));
    ASSERT_TRUE(header.outcome.ok());
    EXPECT_EQ(header.header.HeaderDescription, "Listen");
}

TEST_F(TestFileStorage, ResultsAreWrittenBesideTheTestAndReadBack) {
    TestFile file = animals();
    file.Mistakes[2] = 3;
    file.DurationMinutes = 4;
    fs::path results = ResultsPathFor(at("Words.END").string(), EndResultsExtension);
    EXPECT_EQ(results.filename(), "Words.edr");
    ASSERT_TRUE(WriteResults(results, file, {2026, 1, 2}).ok());
    // The mistaken records, the minutes, the date on three lines, then the mistakes of records 1
    // and 2. The test sets Mistakes[2] but not MistakenRecords, and still the first line must be
    // 1.
    EXPECT_EQ(fileContents(results), "1\r\n4\r\n2026\r\n1\r\n2\r\n0\r\n3\r\n");

    // The results hold no record count, so they are read into a TestFile that already has its 2
    // records.
    TestFile read = animals();
    ASSERT_TRUE(ReadResults(results, read).ok());
    EXPECT_EQ(read.MistakenRecords, 1);
    EXPECT_EQ(read.Mistakes[2], 3);
    EXPECT_EQ(read.ResultDay, 2);
}

TEST_F(TestFileStorage, TellsMissingUnreadableAndMalformedFilesApart) {
    fs::create_directory(at("folder.end"));
    // A plain open of a FIFO for reading blocks until a writer comes, so a loader that did not
    // look at the file type would hang here instead of failing.
    ASSERT_EQ(::mkfifo(at("fifo.end").c_str(), 0600), 0);
    writeFile(at("bad.end"), "Animals\r\nmany\r\n");
    // The length is given because the string would otherwise end at its zero byte.
    writeFile(at("bad.ntd"), std::string("\x05\x00", 2));
    writeFile(at("bad.edr"), "1\r\n");
    writeFile(at("huge.end"), "");
    // One byte over the limit; the file is extended in place, so no large buffer is needed.
    fs::resize_file(at("huge.end"), MaxStoredFileBytes + 1);

    struct Row {
        const char* name;
        FileStatus status;
        const char* reason;
    };
    const Row rows[] = {
        {"none.end", FileStatus::Missing, " is missing"},
        {"folder.end", FileStatus::Unreadable, " is not a regular file"},
        {"fifo.end", FileStatus::Unreadable, " is not a regular file"},
        {"huge.end", FileStatus::Unreadable, " is too large"},
        {"bad.end", FileStatus::Malformed, ": line 2 is not a number from 0 to 99"},
    };
    for (const Row& row : rows) {
        // Filled before the load, so that the description check below shows that a failed load
        // left the record as it was.
        TestFile file = animals();
        FileOutcome outcome = LoadEndFile(at(row.name), file);
        EXPECT_EQ(outcome.status, row.status) << row.name;
        EXPECT_EQ(outcome.message, at(row.name).string() + row.reason) << row.name;
        EXPECT_EQ(file.Description, "Animals") << row.name;
        EXPECT_EQ(ReadEndHeader(at(row.name)).outcome.status, row.status) << row.name;
        // The listening reader gets the same ".end" paths: the status follows from what lies at
        // the path, not from its extension.
        EXPECT_EQ(ReadLewHeader(at(row.name)).outcome.status, row.status) << row.name;
    }
    TestFile file = animals();
    EXPECT_EQ(LoadNtdFile(at("bad.ntd"), file).status, FileStatus::Malformed);
    EXPECT_EQ(ReadNtdHeader(at("bad.ntd")).outcome.status, FileStatus::Malformed);
    EXPECT_EQ(ReadResults(at("bad.edr"), file).status, FileStatus::Malformed);
    EXPECT_EQ(LoadLewFile(at("none.lew"), file).status, FileStatus::Missing);
    EXPECT_EQ(file.Description, "Animals");
}

TEST_F(TestFileStorage, ImportNameIsReadFromTheGivenFolder) {
    EXPECT_EQ(ReadImportName(folder.path).outcome.status, FileStatus::Missing);
    // The name is the first line without its line end; the second line must not leak into it.
    writeFile(at("orvandel.txt"), "/tests/Animals.end\r\nignored\r\n");
    ImportNameRead read = ReadImportName(folder.path);
    ASSERT_TRUE(read.outcome.ok());
    EXPECT_EQ(read.name, "/tests/Animals.end");
}

TEST_F(TestFileStorage, ReplacingKeepsTheFileModeAndLeavesNothingBeside) {
    writeFile(at("a.end"), "old");
    // Readable by the group but not by others, so that a replacement created with private or
    // world-readable permissions would fail the comparison.
    fs::permissions(at("a.end"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(SaveEndFile(at("a.end"), animals()).ok());
    EXPECT_EQ(fs::status(at("a.end")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(namesIn(folder.path), std::vector<std::string>{"a.end"});
}

TEST_F(TestFileStorage, AFailedWriteIsReportedAndChangesNothing) {
    fs::create_directory(at("folder.edr"));
    // A file inside makes the folder non-empty and shows afterwards that the failed write did not
    // touch it.
    writeFile(at("folder.edr") / "inside", "kept");
    TestFile file = animals();
    FileOutcome outcome = WriteResults(at("folder.edr"), file, {2026, 1, 1});
    EXPECT_EQ(outcome.status, FileStatus::Unwritable);
    EXPECT_EQ(outcome.message, at("folder.edr").string() + ": Is a directory");
    EXPECT_EQ(fileContents(at("folder.edr") / "inside"), "kept");
    EXPECT_EQ(namesIn(folder.path), std::vector<std::string>{"folder.edr"});

    outcome = SaveEndFile(at("no-such-folder") / "a.end", file);
    EXPECT_EQ(outcome.status, FileStatus::Unwritable);
    EXPECT_EQ(outcome.message, (at("no-such-folder") / "a.end").string() + ": No such file or directory");
}

// Limits the size of files this process writes, as a full disk would, while it lives.
struct FileSizeLimit {
    rlimit saved{};
    void (*savedSignal)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with
        // "File too large", the error this test wants to see reported.
        savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        // Just the soft limit is lowered. An unprivileged process could not raise the hard limit
        // again, and the destructor has to restore the old values.
        rlimit limited{bytes, saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
    }
};

TEST_F(TestFileStorage, AWriteCutShortLeavesTheOldFileWhole) {
    const std::string old = "Old\r\n0\r\n";
    writeFile(at("a.end"), old);
    writeFile(at("a.edr"), "0\r\n0\r\n2020\r\n1\r\n1\r\n");
    TestFile file = animals();
    file.Questions[1] = std::string(4000, 'q');
    FileOutcome outcome, results;
    {
        // The limit holds for the whole process, so it ends with this block, before the checks
        // run. The 4000-character question exceeds its 1024 bytes, while the short results file
        // fits.
        FileSizeLimit limit(1024);
        outcome = SaveEndFile(at("a.end"), file);
        results = WriteResults(at("a.edr"), file, {2026, 1, 1});
    }
    EXPECT_EQ(outcome.status, FileStatus::Unwritable);
    EXPECT_EQ(outcome.message, at("a.end").string() + ": File too large");
    EXPECT_EQ(fileContents(at("a.end")), old);
    EXPECT_TRUE(results.ok());  // small enough to be written
    EXPECT_EQ(namesIn(folder.path), (std::vector<std::string>{"a.edr", "a.end"}));
}

}  // namespace
}  // namespace testfiles
