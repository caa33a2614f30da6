// parlomat-progress over a real folder and history, run in this process in the folder.
#include "parlomat/progress/history.h"
#include "parlomat/progress/progress_command.h"
#include "parlomat/testfiles/rules/file_access.h"
#include "platform/codepage.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_registry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace progress {
namespace {

namespace fs = std::filesystem;
using testing_support::fileContents;
using testing_support::TempFolder;

// Counted in days since the Unix epoch. The fixture's clock stands at noon of this day, 20800 *
// 86400 + 43200 = 1797163200 seconds.
constexpr std::int64_t Today = 20800;

struct Finished {
    int code = -1;
    std::string out;
    std::string err;
};

// Works from inside a temporary folder, because the command takes no folder argument and looks in
// the current one. The old folder is noted and the clock fixed while the members are built, before
// SetUp changes folder.
class ProgressCommand : public testing::Test {
protected:
    TempFolder folder;
    fs::path previous = fs::current_path();
    testing_support::ScopedEnvironment clock{{"TZ", "UTC"}, {"PARLOMAT_NOW", std::to_string(Today * 86400 + 43200)}};

    void SetUp() override {
        // TZ already says UTC here; tzset makes the C library take it up before the command works
        // with days.
        tzset();
        fs::current_path(folder.path);
        // After the name and the count come two records of four lines each, the last two of them
        // blank.
        std::ofstream("Animals.end", std::ios::binary) << "Animals\r\n2\r\ncat\r\nkitten\r\n\r\n\r\ndog\r\npuppy\r\n\r\n\r\n";
        testfiles::TestFile words;
        words.Description = "Words";
        words.RecordCount = 1;
        words.NativeQuestions[1] = codepage::utf8ToUtf16("pies");
        words.Answers[1][1] = "dog";
        ASSERT_TRUE(testfiles::SaveNtdFile("=cmd, \"x\".ntd", words, {}).ok());
    }
    void TearDown() override {
        fs::current_path(previous);
        tzset();
    }
    Finished run(const std::vector<std::string>& arguments) {
        std::ostringstream out, err;
        int code = RunProgress(arguments, out, err);
        return {code, out.str(), err.str()};
    }
    // Writes through History itself, so the command meets a real history file. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void answered(const AnswerEntry& entry) { ASSERT_TRUE(History(folder.path).record(entry)); }
};

// The English-native kind knows the ".ntd" record by its native question, the other kind by its
// question, which is empty there.
TEST_F(ProgressCommand, EveryFileOfEveryKindAsTextAndAsCsv) {
    // Animals has two answers within seven days, one right and one wrong, hence 50 percent. The
    // answer for pies is 30 days old: too old for the weekly figures, which give 0 percent for 0
    // answers, yet it makes the record due instead of never asked.
    answered({"Animals", "cat", "kitten", 1, (Today - 1) * 86400, true, 900});
    answered({"Animals", "dog", "puppy", 1, Today * 86400, false, 900});
    answered({"=cmd, \"x\"", "pies", "dog", 4, (Today - 30) * 86400, true, 900});
    Finished text = run({});
    EXPECT_EQ(text.code, ExitReported) << text.err;
    EXPECT_EQ(text.out,
              "English definitions - English\n"
              "  Animals: 2 records, 0 learnt, 0 due today, 0 never asked. In the last seven days 2 answers, 50 percent "
              "right the first time.\n\n"
              "Native language - English\n"
              "  =cmd, \"x\": 1 records, 0 learnt, 0 due today, 1 never asked. In the last seven days 0 answers, 0 percent "
              "right the first time.\n\n"
              "English native-language\n"
              "  =cmd, \"x\": 1 records, 0 learnt, 1 due today, 0 never asked. In the last seven days 0 answers, 0 percent "
              "right the first time.\n");

    Finished csv = run({"--csv", "figures.csv"});
    EXPECT_EQ(csv.code, ExitReported) << csv.err;
    EXPECT_EQ(csv.out, "The figures of 3 files are in figures.csv.\n");
    // The CSV keeps the extension that the text report drops. A name that begins with an equals
    // sign gets an apostrophe in front, as a spreadsheet could take it for a formula. Its comma
    // and quotes call for enclosing quotes with the inner ones doubled.
    EXPECT_EQ(fileContents(folder.path / "figures.csv"),
              "kind,file,records,learnt,due today,never asked,answers in the last seven days,percent right the first "
              "time\r\n"
              "English definitions - English,Animals.end,2,0,0,0,2,50\r\n"
              "Native language - English,\"'=cmd, \"\"x\"\".ntd\",1,0,0,1,0,0\r\n"
              "English native-language,\"'=cmd, \"\"x\"\".ntd\",1,0,1,0,0,0\r\n");
}

TEST_F(ProgressCommand, AFolderWithoutHistoryGetsNone) {
    fs::remove("Animals.end");
    fs::remove("=cmd, \"x\".ntd");
    Finished text = run({});
    EXPECT_EQ(text.code, ExitReported);
    EXPECT_EQ(text.out, "There are no test files in this folder: run parlomat-progress in Parlomat's program folder.\n");
    EXPECT_FALSE(fs::exists(folder.path / HistoryFileName));
}

TEST_F(ProgressCommand, ADamagedHistoryIsToldAndLeftAlone) {
    // No valid history, and long enough to show that the command neither replaces nor shortens the
    // file.
    const std::string damaged(4096, 'x');
    std::ofstream(HistoryFileName, std::ios::binary) << damaged;
    Finished text = run({});
    EXPECT_EQ(text.code, ExitHistoryUnreadable);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "parlomat-progress: Your progress could not be read.\n");
    EXPECT_EQ(fileContents(folder.path / HistoryFileName), damaged);
}

TEST_F(ProgressCommand, BadArgumentsAndAnUnwritableCsvFileAreRefused) {
    // In turn: no file name, an empty one, an unknown option, two plain words, one word too many.
    // Each list needs a first word, which the failure message prints.
    const std::vector<std::string> refused[] = {{"--csv"}, {"--csv", ""}, {"--bogus"}, {"a", "b"}, {"--csv", "a", "b"}};
    for (const auto& arguments : refused) {
        Finished bad = run(arguments);
        EXPECT_EQ(bad.code, ExitRefused) << arguments[0];
        EXPECT_TRUE(bad.err.find("usage: parlomat-progress [--csv FILE]") != std::string::npos) << bad.err;
    }
    // A failed write shares the exit code of bad arguments, but the message gives the system's
    // reason instead of the usage.
    Finished unwritable = run({"--csv", "no-such-folder/figures.csv"});
    EXPECT_EQ(unwritable.code, ExitRefused);
    EXPECT_EQ(unwritable.err, "parlomat-progress: no-such-folder/figures.csv could not be written: No such file or directory\n");
    Finished help = run({"--help"});
    EXPECT_EQ(help.code, ExitReported);
    EXPECT_TRUE(help.out.starts_with("usage: parlomat-progress [--csv FILE]\n"));
}

}  // namespace
}  // namespace progress
