// Which files a browser lists and in which order, with real files in a folder of the test's own.
#include "parlomat/testfiles/rules/file_list.h"
#include "tests/support/temp_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

namespace testfiles {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using Names = std::vector<std::string>;

// The temporary stream is closed at the end of the statement, so the file is complete before a
// folder is listed.
void touch(const fs::path& file) { std::ofstream(file) << "x\r\n0\r\n"; }

// Checks the empty line at entry 0 and takes it off, so the tests compare file names alone. at()
// throws on a list with no entries, where begin() + 1 would be undefined.
Names listed(const fs::path& folder, FileFormat format) {
    Names list = ListTestFiles(folder, format);
    EXPECT_EQ(list.at(0), "") << "entry 0 is the empty line";
    return Names(list.begin() + 1, list.end());
}

TEST(FileList, OnlyTheTwoSpellingsOfTheKindsExtensionAreListed) {
    TempFolder folder;
    for (const char* name : {"b.end", "A.END", "c.End", "d.ntd", "e.NTD", "f.lew", "g.Lew", "end", ".end.txt"})
        touch(folder.path / name);
    fs::create_directory(folder.path / "folder.end");
    // "c.End" mixes cases, "end" has no dot, ".end.txt" ends otherwise and "folder.end" is a
    // folder, so two names remain.
    EXPECT_EQ(listed(folder.path, FileFormat::End), (Names{"A.END", "b.end"}));
    EXPECT_EQ(listed(folder.path, FileFormat::Ntd), (Names{"d.ntd", "e.NTD"}));
    EXPECT_EQ(listed(folder.path, FileFormat::Lew), (Names{"f.lew"}));
}

// More files than the browser holds: the first ones in its order, whatever order the folder has.
TEST(FileList, AFolderOfTooManyFilesKeepsTheFirstInOrder) {
    TempFolder folder;
    // The names checked below put the limit at 10000, so 12000 files are made, w00000 to w11999.
    std::vector<int> numbers(MaxListedFiles + 2000);
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i);
    // A fixed seed makes the files in the same order on each run, so a failure can be repeated.
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(19));
    char name[16];
    for (int n : numbers) {
        // Five digits with leading zeros make the order of the names that of the numbers; the ten
        // characters and the closing zero fit in 16.
        std::snprintf(name, sizeof name, "w%05d.end", n);
        std::ofstream(folder.path / name);
    }
    Names list = listed(folder.path, FileFormat::End);
    ASSERT_EQ(list.size(), MaxListedFiles);
    EXPECT_EQ(list.front(), "w00000.end");
    // Stopping at the first 10000 names the folder gives would let in some above w09999.
    EXPECT_EQ(list.back(), "w09999.end");
}

TEST(FileList, EmptyMissingAndUnreadableFoldersListOnlyTheEmptyLine) {
    TempFolder folder;
    EXPECT_EQ(ListTestFiles(folder.path, FileFormat::End), Names{""});
    EXPECT_EQ(ListTestFiles(folder.path / "gone", FileFormat::End), Names{""});
    // Entry 0 is there even without files, so the last index is 0 and not -1.
    EXPECT_EQ(LastFileIndex(ListTestFiles(folder.path, FileFormat::End)), 0);
}

TEST(FileList, NamesThatAreNotUtf8AndDanglingLinksAreStillListed) {
    TempFolder folder;
    touch(folder.path / "\xFF\xFEold.end");
    touch(folder.path / "\xC5\xBC\xC3\xB3\xC5\x82w.end");  // "żółw"
    // The target does not exist, so asking what kind of file it is finds nothing; the name must be
    // listed all the same.
    fs::create_symlink(folder.path / "nowhere", folder.path / "link.end");
    // Byte order after upper-casing: 'L' is 0x4C, then come 0xC5 and 0xFF.
    EXPECT_EQ(listed(folder.path, FileFormat::End),
              (Names{"link.end", "\xC5\xBC\xC3\xB3\xC5\x82w.end", "\xFF\xFEold.end"}));
}

TEST(FileList, OrderComparesUpperCasedBytesThenTheNamesOwnBytes) {
    struct Case {
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"A.END", "b.end"},
        {"a.end", "[x.end"},          // upper-cased 'A' (0x41) comes before '[' (0x5B); 'a' would not
        {"ABC.END", "abc.END"},       // equal when upper-cased: their own bytes decide
        {"abc.END", "abc.end"},
        {"ab.end", "abc.end"},        // "AB." before "ABC": '.' before 'C'
        {"zz.end", "\xC3\xA1.end"},   // bytes above 127 come after ASCII
        {"1.end", "_.end"},
    };
    // Each pair is asked both ways round: sorting needs a strict order, in which two names can
    // never each come before the other.
    for (const auto& c : cases) {
        EXPECT_TRUE(ListsBefore(c.first, c.second)) << c.first << " before " << c.second;
        EXPECT_FALSE(ListsBefore(c.second, c.first)) << c.second << " after " << c.first;
    }
    // A name does not come before itself; std::sort relies on that.
    EXPECT_FALSE(ListsBefore("a.end", "a.end"));
}

// Whatever order the folder gives, the list comes out the same.
TEST(FileList, SortingDoesNotDependOnTheOrderGiven) {
    // The four spellings of "abc.end" are equal when upper-cased, so their own bytes order them,
    // capitals first. '_' (0x5F) follows 'B' (0x42).
    const Names expected = {"1.end", "a.end", "ABC.END", "Abc.end", "abc.END", "abc.end",
                            "B.END", "b.end", "_.end",   "\xFF.end"};
    Names names = expected;
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(names.begin(), names.end(), random);
        // The empty line is put in before sorting, and SortFileList must leave it at the front.
        Names list = {""};
        list.insert(list.end(), names.begin(), names.end());
        SortFileList(list);
        EXPECT_EQ(list.front(), "");
        EXPECT_EQ(Names(list.begin() + 1, list.end()), expected) << "round " << round;
    }
}

TEST(FileList, FormatsAreRecognisedInAnyCase) {
    struct Case {
        const char* name;
        FileFormat format;
    };
    // Wider than the folder listing, which leaves out "c.End": here any mix of cases counts. The
    // dot is needed, a name before it is not, and the results extension "edr" is no test format.
    const Case cases[] = {
        {"x.end", FileFormat::End}, {"x.End", FileFormat::End}, {"X.NTD", FileFormat::Ntd}, {"x.nTd", FileFormat::Ntd},
        {"x.lew", FileFormat::Lew}, {".LEW", FileFormat::Lew},  {"x.edr", FileFormat::None}, {"end", FileFormat::None},
        {"", FileFormat::None},     {"xend", FileFormat::None},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatOfName(c.name), c.format) << c.name;
}

TEST(FileList, EntriesPastTheListAreEmpty) {
    Names list = {"", "a.end"};
    EXPECT_EQ(ListEntry(list, 1), "a.end");
    EXPECT_EQ(ListEntry(list, 2), "");
    // A negative index gives an empty entry as well, so callers need not check the range first.
    EXPECT_EQ(ListEntry(list, -1), "");
}

}  // namespace
}  // namespace testfiles
