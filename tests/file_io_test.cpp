/*
 * Checks reading a file under a size limit and replacing a file as a whole, on real files in
 * temporary folders. The reading tests compare the error and the bytes that readFile returns for
 * ordinary files, links and odd files. The replacing tests look at the folder as well as the
 * content, since a temporary file left behind shows only as an extra entry. Replacing is tried
 * both durable and not durable, and on a small disk that has been filled up.
 */
#include "platform/file_io.h"
#include "tests/support/odd_files.h"
#include "tests/support/temp_registry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using file_io::ReadError;
using testing_support::writeFile;
using testing_support::OddFile;
using testing_support::TempFolder;
using testing_support::fileContents;

// The iterator leaves out "." and ".." but gives hidden names, so a leftover temporary file is
// counted whatever it is called.
std::size_t entriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

ReadError expectedError(OddFile kind) {
    switch (kind) {
    case OddFile::Missing: return ReadError::Missing;
    // An empty file is a good read of no bytes, not an error.
    case OddFile::Empty: return ReadError::None;
    case OddFile::TooLarge: return ReadError::TooLarge;
    case OddFile::Unreadable: return ReadError::Unreadable;
    // Every kind without a case of its own must be refused as not regular; a new kind that expects
    // another answer needs its own case above.
    default: return ReadError::NotRegular;
    }
}

class OddFileRead : public ::testing::TestWithParam<OddFile> {};

// Each odd file is answered at once by its error, the same with links followed or refused, and
// nothing at the file's place changes.
TEST_P(OddFileRead, IsAnsweredAtOnceByItsErrorAndLeftAsItWas) {
    TempFolder folder;
    // Others get the execute bit alone, which lets a process of another user open a file here by
    // its name but not list the folder.
    fs::permissions(folder.path, fs::perms::owner_all | fs::perms::others_exec);
    fs::path file = folder.path / "data";
    // 1001 is one above the limit of 1000 given to readFile below.
    testing_support::makeOddFile(file, GetParam(), 1001);
    // Taken before the first read and compared after both, so a change made by either read shows.
    std::string before = testing_support::entryState(file);
    for (auto links : {file_io::Links::Follow, file_io::Links::Refuse}) {
        bool answered = testing_support::answersWithin(1s, [&] {
            auto result = file_io::readFile(file, 1000, links);
            // The bytes must be empty as well: a caller never gets part of a file along with an
            // error.
            return result.error == expectedError(GetParam()) && result.bytes.empty();
        }, GetParam() == OddFile::Unreadable);
        EXPECT_TRUE(answered) << "links " << (links == file_io::Links::Follow ? "followed" : "refused");
    }
    EXPECT_EQ(testing_support::entryState(file), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, OddFileRead, ::testing::ValuesIn(testing_support::AllOddFiles),
                         [](const auto& info) { return testing_support::oddFileName(info.param); });

TEST(ReadFile, ReadsAWholeFileUpToItsLimitExactly) {
    TempFolder folder;
    // The length is given because the second byte is zero and would end a plain literal. The line
    // ends and the 0xFF must come back untouched.
    std::string bytes("a\0\xFF\r\nz", 6);
    bytes += std::string(40000, 'q');  // several reads
    writeFile(folder.path / "f", bytes);
    // A limit equal to the size, 40006 bytes, still reads the whole file; one byte less is already
    // too large.
    auto result = file_io::readFile(folder.path / "f", bytes.size());
    EXPECT_EQ(result.error, ReadError::None);
    EXPECT_EQ(result.bytes, bytes);
    EXPECT_EQ(file_io::readFile(folder.path / "f", bytes.size() - 1).error, ReadError::TooLarge);
}

TEST(ReadFile, ALinkToAFileIsFollowedOnlyWhenLinksAreAllowed) {
    TempFolder folder;
    writeFile(folder.path / "real", "settings");
    fs::create_symlink(folder.path / "real", folder.path / "link");
    EXPECT_EQ(file_io::readFile(folder.path / "link", 100, file_io::Links::Follow).bytes, "settings");
    EXPECT_EQ(file_io::readFile(folder.path / "link", 100, file_io::Links::Refuse).error, ReadError::NotRegular);
    // "real" is a file, so nothing can lie below it; the system's "not a directory" is answered as
    // Missing.
    EXPECT_EQ(file_io::readFile(folder.path / "real" / "below", 100).error, ReadError::Missing);
}

TEST(ReadFile, ErrorsAreDescribedInWords) {
    EXPECT_STREQ(file_io::describe(ReadError::Missing), "is missing");
    EXPECT_STREQ(file_io::describe(ReadError::NotRegular), "is not a regular file");
    EXPECT_STREQ(file_io::describe(ReadError::TooLarge), "is too large");
    EXPECT_STREQ(file_io::describe(ReadError::Unreadable), "cannot be read");
}

TEST(ReplaceFile, ReplacesTheFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    fs::path file = folder.path / "pm.ini";
    writeFile(file, "an older and longer text");
    // The braces give the permissions and whether the write is durable.
    ASSERT_TRUE(file_io::replaceFile(file, "new", {0640, true}));
    EXPECT_EQ(fileContents(file), "new");
    // Only pm.ini itself may remain.
    EXPECT_EQ(entriesIn(folder.path), 1u);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
    // Not durable, over a file there (the speech channel's way): the names are exchanged, the old
    // content goes with the temporary name.
    ASSERT_TRUE(file_io::replaceFile(file, "newer", {0600, false}));
    EXPECT_EQ(fileContents(file), "newer");
    EXPECT_EQ(entriesIn(folder.path), 1u);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
    // There is no older file here to replace, and empty content must still create the file.
    ASSERT_TRUE(file_io::replaceFile(folder.path / "fresh", "", {0600, false}));
    EXPECT_EQ(fs::file_size(folder.path / "fresh"), 0u);
    // A name as long as the file system allows: the temporary name does not grow with it.
    fs::path longest = folder.path / (std::string(251, 'n') + ".end");
    // 251 letters and ".end" make 255 bytes, the usual limit for a name on Linux, so a temporary
    // name made by adding to this one would be refused.
    ASSERT_TRUE(file_io::replaceFile(longest, "words", {}));
    EXPECT_EQ(fileContents(longest), "words");
    // pm.ini, fresh and the long name.
    EXPECT_EQ(entriesIn(folder.path), 3u);
}

TEST(ReplaceFile, ALinkInTheFilesPlaceIsReplacedAndItsTargetKept) {
    for (bool durable : {true, false}) {
        SCOPED_TRACE(durable ? "durable" : "not durable");
        TempFolder folder;
        writeFile(folder.path / "victim", "precious");
        fs::create_symlink(folder.path / "victim", folder.path / "value");
        ASSERT_TRUE(file_io::replaceFile(folder.path / "value", "new", {0644, durable}));
        // Writing through the link would have changed this file.
        EXPECT_EQ(fileContents(folder.path / "victim"), "precious");
        EXPECT_FALSE(fs::is_symlink(folder.path / "value"));
        EXPECT_EQ(fileContents(folder.path / "value"), "new");
        EXPECT_EQ(entriesIn(folder.path), 2u);
    }
}

TEST(ReplaceFile, FailureLeavesTheFolderAsItWas) {
    for (bool durable : {true, false}) {
        SCOPED_TRACE(durable ? "durable" : "not durable");
        TempFolder folder;
        // A folder with something in it stands where the file should go.
        fs::create_directory(folder.path / "pm.ini");
        writeFile(folder.path / "pm.ini" / "inside", "x");
        // A plain rename of a file onto a folder fails by itself, but an exchange of the two names
        // can succeed, so the way that is not durable has to give the folder its name back or
        // refuse beforehand.
        EXPECT_FALSE(file_io::replaceFile(folder.path / "pm.ini", "new", {0644, durable}));
        EXPECT_EQ(fileContents(folder.path / "pm.ini" / "inside"), "x");
        EXPECT_EQ(entriesIn(folder.path), 1u);
        // A missing parent folder is a failure too and must not be created on the way.
        EXPECT_FALSE(file_io::replaceFile(folder.path / "gone" / "pm.ini", "new", {0644, durable}));
        EXPECT_FALSE(fs::exists(folder.path / "gone"));
    }
}

// A real full disk: a 64 KiB tmpfs, filled up. Mounting needs the right to mount; without it the
// test says so and is skipped.
class FullDisk : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path disk;
    // Tells TearDown whether there is a disk to detach: it runs even after SetUp has skipped the
    // test.
    bool mounted = false;

    void SetUp() override {
        disk = folder.path / "disk";
        fs::create_directory(disk);
        mounted = ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted) GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    }
    void TearDown() override {
        // MNT_DETACH takes the disk out of the folder tree at once even if something still uses
        // it. This runs before the members are destroyed, so the disk is gone before its folder
        // is.
        if (mounted) ::umount2(disk.c_str(), MNT_DETACH);
    }
    // Writes until the disk refuses another byte.
    void fillUp() {
        std::ofstream filler(disk / "filler", std::ios::binary);
        std::string block(4096, 'f');
        // flush() pushes each block to the disk; without it the stream's buffer could hide that
        // the disk is full.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {}
        // A whole block can fail while fewer than 4096 bytes are still free; single bytes use
        // those up.
        std::ofstream rest(disk / "rest", std::ios::binary);
        while (rest.put('r') && rest.flush()) {}
    }
};

TEST_F(FullDisk, FailedReplaceKeepsTheOldFileWholeAndLeavesNoTemporaryFile) {
    const std::string old(10000, 'o');
    ASSERT_TRUE(file_io::replaceFile(disk / "results.edr", old));
    fillUp();
    // Counted after fillUp(), which adds two files of its own.
    std::size_t before = entriesIn(disk);
    EXPECT_FALSE(file_io::replaceFile(disk / "results.edr", std::string(20000, 'n')));
    EXPECT_EQ(fileContents(disk / "results.edr"), old);
    EXPECT_EQ(entriesIn(disk), before);
    // With the filler gone, the old 10000 and the new 20000 bytes fit side by side in 64 KiB. The
    // same call now succeeds, so it was the lack of room that failed it.
    fs::remove(disk / "filler");
    EXPECT_TRUE(file_io::replaceFile(disk / "results.edr", std::string(20000, 'n')));
    EXPECT_EQ(fs::file_size(disk / "results.edr"), 20000u);
}

}  // namespace
