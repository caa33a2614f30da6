// The native-language practice files copied from practice/<code>/ into the program folder: a
// language's files come in, another language's unchanged copies go, and a file the user changed
// or made is never overwritten nor removed. Real files in a temporary program folder.

#include <gtest/gtest.h>

#include "common/practice_copies.h"
#include "common/program_folder.h"
#include "parlomat/testfiles/rules/native_practice.h"
#include "parlomat/testfiles/rules/ntd_format.h"
#include "tests/support/temp_registry.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using practice_copies::Copy;
using testing_support::fileContents;
using testing_support::TempFolder;

// The language numbers select the practice subfolder, 97 giving "pl", and are also written into
// the header of the sample files.
constexpr int Polish = 97;
constexpr int Russian = 105;

// Builds a small but well-formed .ntd file with one record. Records and answers are filled from
// index 1. Different questions give different bytes, which is how the tests tell a copy from an
// edited one.
std::string ntdOf(int language, const std::u16string& question) {
    testfiles::TestFile file;
    file.Description = "practice";
    file.RecordCount = 1;
    file.NativeQuestions[1] = question;
    file.Answers[1][1] = "word";
    return testfiles::NtdFileBytes(file, {238, static_cast<std::uint8_t>(language), 0});
}

// Replaces a file that is already there, which is how a test plays the user editing a copy. The
// stream is a temporary, so it is closed, and the bytes written out, by the end of its statement.
void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The .ntd files and the manifest at the top of the program folder, by name.
std::vector<std::string> topFiles(const fs::path& folder) {
    std::vector<std::string> names;
    // Only regular files count, so the practice folder itself stays out of the list.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    // The order of a directory iterator is unspecified. Sorting makes the list comparable, and the
    // expected lists must be written in that same order.
    std::sort(names.begin(), names.end());
    return names;
}

// The names recorded in the manifest, in the order of its lines and unsorted, so comparing them
// checks the recorded order too.
std::vector<std::string> copiedNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const Copy& copy : practice_copies::ParseCopies(fileContents(folder / program_folder::PracticeCopies)))
        names.push_back(copy.name);
    return names;
}

// A program folder with practice files for two languages. The member temp must stay declared
// before practice, whose initializer reads temp.path.
struct ProgramFolder {
    TempFolder temp;
    fs::path practice = temp.path / program_folder::PracticeFolder;
    ProgramFolder() {
        write(practice / "pl" / "pl_dic_ab.ntd", ntdOf(Polish, u"pies"));
        write(practice / "pl" / "pl_dic_cd.ntd", ntdOf(Polish, u"kot"));
        write(practice / "ru" / "ru_dic_ab.ntd", ntdOf(Russian, u"собака"));
        // Has the same name as the user's own file below, so bringing in Russian runs into a name
        // that is already taken.
        write(practice / "ru" / "mine.ntd", ntdOf(Russian, u"кошка"));
        write(temp.path / "mine.ntd", "the user's own file");
    }
};

TEST(NativePractice, TheFirstChoiceBringsExactlyThatLanguagesFiles) {
    ProgramFolder program;
    EXPECT_EQ(testfiles::PracticeSubfolderOf(program.temp.path, Polish), program.practice / "pl");
    // A language without a practice subfolder gives an empty path.
    EXPECT_EQ(testfiles::PracticeSubfolderOf(program.temp.path, 1), fs::path());
    testfiles::PracticeCopying outcome = testfiles::BringNativePracticeFiles(program.temp.path, Polish);
    EXPECT_EQ(outcome.copied, 2);
    EXPECT_EQ(outcome.failed, 0);
    // Besides the two copies, the manifest appears at the top of the folder, and mine.ntd is still
    // there.
    EXPECT_EQ(topFiles(program.temp.path),
              (std::vector<std::string>{"mine.ntd", "pl_dic_ab.ntd", "pl_dic_cd.ntd", program_folder::PracticeCopies}));
    EXPECT_EQ(fileContents(program.temp.path / "pl_dic_ab.ntd"), fileContents(program.practice / "pl" / "pl_dic_ab.ntd"));
    EXPECT_EQ(copiedNames(program.temp.path), (std::vector<std::string>{"pl_dic_ab.ntd", "pl_dic_cd.ntd"}));

    // The files are already there and unchanged, so nothing is copied, removed or failed.
    outcome = testfiles::BringNativePracticeFiles(program.temp.path, Polish);
    EXPECT_EQ(outcome.copied + outcome.removed + outcome.failed, 0) << "the same language again changes nothing";
}

TEST(NativePractice, AnotherLanguageSwapsTheCopiesButNeverTouchesTheUsersFiles) {
    ProgramFolder program;
    testfiles::BringNativePracticeFiles(program.temp.path, Polish);
    // From here the bytes no longer match those that were copied, so the next change of language
    // must treat the file as the user's.
    write(program.temp.path / "pl_dic_cd.ntd", ntdOf(Polish, u"mój kot"));  // the user edited a copy

    testfiles::PracticeCopying outcome = testfiles::BringNativePracticeFiles(program.temp.path, Russian);
    // Of the two Polish copies only the unchanged pl_dic_ab.ntd goes. Of the two Russian files
    // only ru_dic_ab.ntd comes in, because mine.ntd already exists.
    EXPECT_EQ(outcome.removed, 1);
    EXPECT_EQ(outcome.copied, 1);
    EXPECT_EQ(topFiles(program.temp.path),
              (std::vector<std::string>{"mine.ntd", "pl_dic_cd.ntd", program_folder::PracticeCopies, "ru_dic_ab.ntd"}));
    EXPECT_EQ(fileContents(program.temp.path / "mine.ntd"), "the user's own file") << "never overwritten";
    EXPECT_EQ(fileContents(program.temp.path / "pl_dic_cd.ntd"), ntdOf(Polish, u"mój kot")) << "the edit stays";
    EXPECT_EQ(copiedNames(program.temp.path), (std::vector<std::string>{"ru_dic_ab.ntd"}))
        << "the edited copy is the user's now";

    outcome = testfiles::BringNativePracticeFiles(program.temp.path, 1);  // a language without files
    EXPECT_EQ(outcome.removed, 1);
    // The Russian copy is removed, and with no copies left the manifest goes as well.
    EXPECT_EQ(topFiles(program.temp.path), (std::vector<std::string>{"mine.ntd", "pl_dic_cd.ntd"}));
}

TEST(NativePractice, TheManifestOfCopiesPassesOverLinesThatAreNotCopies) {
    // A valid line is 16 lower-case hexadecimal digits, one space and a plain file name running to
    // the end of the line. That is why "with space.ntd" is kept, while upper-case or too few
    // digits, a path, ".." and an empty line are passed over.
    const std::string text = "00000000000000ff pl_dic_ab.ntd\n"
                             "00000000000000FF upper.ntd\n"
                             "123 short.ntd\n"
                             "0000000000000001 ../outside.ntd\n"
                             "0000000000000001 sub/x.ntd\n"
                             "0000000000000002 ..\n"
                             "no fingerprint\n"
                             "\n"
                             "ffffffffffffffff with space.ntd\n";
    std::vector<Copy> copies = practice_copies::ParseCopies(text);
    // The fingerprint uses all 64 bits: sixteen f digits must read back as the largest value
    // without overflow.
    EXPECT_EQ(copies, (std::vector<Copy>{{"pl_dic_ab.ntd", 0xff}, {"with space.ntd", ~std::uint64_t{0}}}));
    // Writing the copies out and parsing them again must lose nothing, including the name with a
    // space.
    EXPECT_EQ(practice_copies::ParseCopies(practice_copies::CopiesText(copies)), copies);
    EXPECT_EQ(practice_copies::Fingerprint(""), 0xcbf29ce484222325ULL);
    // Different contents must give different fingerprints, since that is what shows a copy was
    // edited.
    EXPECT_NE(practice_copies::Fingerprint("a"), practice_copies::Fingerprint("b"));
}

}  // namespace
