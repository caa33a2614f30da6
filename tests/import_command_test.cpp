/*
 * Runs the built parlomat-import as a child process on word lists in a temporary folder and checks
 * its exit code, its output, its messages and the files it leaves. A test writes or copies a list,
 * calls runImport, and then compares the files byte for byte or reads them back through
 * loadTestFile, which uses the program's own parsers. The exit codes tested are 0 when every entry
 * was imported, 3 when some were left out, 1 when a target exists, and 2 for other faults. The
 * command must have been built into PARLOMAT_DIST beforehand.
 */
#include <gtest/gtest.h>

#include "parlomat/testfiles/rules/ntd_format.h"
#include "parlomat/testfiles/rules/text_formats.h"
#include "tests/support/temp_registry.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/codepage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::writeFile;
using testing_support::fileContents;
using testing_support::TempFolder;

// An exitCode of -1 stands for a program that did not end by itself, for instance one stopped by a
// signal.
struct Finished {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built parlomat-import in `folder` with a Polish UTF-8 locale (code page windows-1250),
// its output and errors caught in files beside the folder.
Finished runImport(const fs::path& folder, const std::vector<std::string>& arguments) {
    // Kept out of the work folder, so that namesIn(folder) lists just the input and what the
    // command wrote.
    const fs::path outFile = folder.parent_path() / "stdout.txt", errFile = folder.parent_path() / "stderr.txt";
    std::string program = std::string(PARLOMAT_DIST) + "/parlomat-import";
    std::vector<char*> argv{program.data()};
    // execv wants pointers to writable characters, so the arguments are copied. The pointers lead
    // into these strings, which must therefore stay unchanged until the call.
    std::vector<std::string> args = arguments;
    for (std::string& a : args) argv.push_back(a.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        // The tests give file names relative to the work folder and expect them in that form in
        // the messages. 127 marks a child that could not get as far as the command; no test
        // expects that code.
        if (chdir(folder.c_str()) != 0) _exit(127);
        dup2(open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        // Both variables come before LANG when a locale is looked up, so values from the tester's
        // own environment would hide the Polish one.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", "pl_PL.UTF-8", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileContents(outFile), fileContents(errFile)};
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order. Sorting goes by byte, which puts capitals
    // first: "W domu.ntd" stands before "two_lessons.kvtml".
    std::sort(names.begin(), names.end());
    return names;
}

// Little-endian 16-bit units as bytes.
std::string units(std::initializer_list<std::u16string_view> parts) {
    std::string bytes;
    for (std::u16string_view part : parts)
        for (char16_t unit : part) {
            // The low byte goes first: the letter U+0142 becomes the bytes 42 01.
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
    return bytes;
}

// Built by count, because a view made from a literal stops at its first zero and would come out
// empty.
std::u16string zeros(std::size_t count) { return std::u16string(count, u'\0'); }

// A file's records as UTF-8 texts: the question (or the listening word) and its answers.
using Record = std::vector<std::string>;

// Besides the decoded records it keeps the parsed file, from which tests read the language, the
// charset and the description.
struct Loaded {
    bool accepted = false;
    testfiles::TestFile file;
    std::vector<Record> records;
};

// The file read back with the program's own loader of its extension.
Loaded loadTestFile(const fs::path& path) {
    Loaded loaded;
    std::string bytes = fileContents(path), extension = path.extension().string();
    // An extension other than .ntd and .end goes to the parser for .lew files.
    if (extension == ".ntd") loaded.accepted = testfiles::ParseNtdFile(bytes, loaded.file).accepted;
    else if (extension == ".end") loaded.accepted = testfiles::ParseEndFile(bytes, loaded.file).accepted;
    else loaded.accepted = testfiles::ParseLewFile(bytes, loaded.file).accepted;
    // Records are counted from 1, and Slot turns the number into an index of the arrays.
    for (int i = 1; i <= loaded.file.RecordCount; ++i) {
        std::size_t slot = testfiles::Slot(i);
        Record record;
        if (extension == ".ntd") {
            // A .ntd file keeps its questions as UTF-16, while a .end file holds bytes of the code
            // page that runImport's locale leads to. Both become UTF-8 here so that they can be
            // compared with plain literals. A .lew file has no question, so its records begin with
            // the word itself.
            record.push_back(codepage::utf16ToUtf8(loaded.file.NativeQuestions[slot]));
        } else if (extension == ".end") {
            record.push_back(codepage::utf16ToUtf8(codepage::toWide(loaded.file.Questions[slot], "windows-1250")));
        }
        // Empty answers are dropped, so an expected record lists just the ones present, such as
        // "szybki", "fast", "quick". A gap between two answers would not be seen here.
        for (std::size_t a = 1; a <= 3; ++a)
            if (!loaded.file.Answers[a][slot].empty()) record.push_back(loaded.file.Answers[a][slot]);
        loaded.records.push_back(record);
    }
    return loaded;
}

// Gives each test an empty work folder inside a temporary one, whose upper level takes the caught
// output.
class ImportCommand : public ::testing::Test {
protected:
    TempFolder temp;
    // temp has to be declared first, because this initial value is built from its path.
    fs::path folder = temp.path / "work";
    void SetUp() override { fs::create_directory(folder); }
    void copyFixture(const std::string& name) {
        fs::copy_file(fs::path(IMPORT_FIXTURES) / name, folder / name);
    }
};

TEST_F(ImportCommand, KvtmlBecomesANativeTestOfItsLanguageByteForByte) {
    copyFixture("animals.kvtml");
    Finished run = runImport(folder, {"animals.kvtml"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "animals.ntd: 3 records\n3 entries read, 3 imported into 1 file\n");
    EXPECT_EQ(run.err, "");
    std::u16string description = u"Animals in Polish";
    // A text is written as its length and its characters, here 17 for the description, which is
    // filled up to 99 units. The question's space is 10 units for "pies" (4 + 6 zeros) but 50 for
    // the long one (18 + 32). The lengths are literals of their own, since a hex escape swallows
    // the hex digits after it: "\x03bee" would be read as one number.
    std::string expected = units({
        u"\x11", description, zeros(99 - description.size()),
        u"\xEE\x03\x61", zeros(1),                              // charset 238, 3 records, Polish (97), layout 0
        u"\x04", u"pies", zeros(6), u"\x03", u"dog", zeros(1), zeros(2),
        u"\x08", u"pszczo\u0142a", zeros(2), u"\x03", u"bee", zeros(1), zeros(2),
        u"\x12", u"nied\u017Awied\u017A polarny", zeros(32), u"\x0A", u"polar bear", zeros(1), zeros(2),
    });
    EXPECT_EQ(fileContents(folder / "animals.ntd"), expected);
}

TEST_F(ImportCommand, CsvWithColumnNamesBecomesADefinitionsTestByteForByte) {
    copyFixture("definitions.csv");
    Finished run = runImport(folder, {"definitions.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "definitions.end: 3 records\n3 entries read, 3 imported into 1 file\n");
    // After the title and the number of records come four lines for each record: the question and
    // three answers. Unused answers stay as empty lines, so "lion" is followed by two of them.
    EXPECT_EQ(fileContents(folder / "definitions.end"),
              "definitions\r\n3\r\n"
              "a domestic animal that barks, kept as a pet\r\ndog\r\nhound\r\n\r\n"
              "the opposite of cold\r\nhot\r\nwarm\r\n\r\n"
              "a \"big\" cat\r\nlion\r\n\r\n\r\n");
}

// Word lists in the shapes learners keep them, each imported by the command and read back with
// the program's loaders: the files written, the language of a native test, every record.
struct ShapeCase {
    // The file is the name expected from the command, the fixture's own name with the extension of
    // the test that should come out.
    const char* fixture;
    std::vector<std::string> arguments;
    std::string file;
    int language;  // of a ".ntd"; 0 for the others
    std::vector<Record> records;
};

TEST_F(ImportCommand, ListsInTheShapesLearnersKeepThemBecomeTheRightTests) {
    // The cases share one folder, so each must lead to a file name of its own. A name used twice
    // would make the later run stop at the existing file.
    const std::vector<ShapeCase> cases = {
        {"kwordquiz_french.kvtml", {}, "kwordquiz_french.ntd", 57,
         {{"le pain", "the bread"}, {"la pomme", "the apple"}, {"le fromage", "the cheese"}}},
        {"kwordquiz_german.kvtml", {}, "kwordquiz_german.ntd", 65,
         {{"das Fenster", "the window"}, {"die T\u00fcr", "the door"}, {"der Tisch", "the table"}}},
        {"spanish_tabs.csv", {"--language", "Spanish"}, "spanish_tabs.ntd", 0,
         {{"perro", "dog"}, {"gato", "cat", "puss"}, {"casa", "house"}, {"libro", "book"}}},
        {"german_pipes.txt", {"--language", "Deutsch"}, "german_pipes.ntd", 65,
         {{"Hund", "dog"}, {"Katze", "cat"}, {"Maus", "mouse"}, {"Vogel", "bird"}}},
        {"polish_dash.txt", {"--language", "Polish"}, "polish_dash.ntd", 97,
         {{"cz\u0142owiek (m)", "man (m)"}, {"kobieta (f)", "woman (f)"}, {"dziecko (n)", "child (n)"}}},
        {"polish_slash.txt", {}, "polish_slash.ntd", 97,
         {{"uroczy", "cute", "adorable", "lovely"}, {"szybki", "fast", "quick"}, {"wolny", "slow"}}},
        {"polish_quoted.csv", {}, "polish_quoted.ntd", 97,
         {{"akceptowa\u0107 - akceptuj\u0119 (imp.)", "to accept (imp.)"},
          {"budowa\u0107 - buduj\u0119 (imp.)", "to build (imp.)"},
          {"czyta\u0107 - czytam (imp.)", "to read (imp.)"}}},
        {"french_export.txt", {"--language", "French"}, "french_export.ntd", 57,
         {{"le pain \u00b7 m", "the bread"}, {"la pomme", "the apple", "an apple"}, {"le th\u00e9", "the tea"}}},
        {"english_first.csv", {}, "english_first.ntd", 0,
         {{"perro", "dog"}, {"gato", "cat"}, {"la casa", "the house"}}},
        {"polish_mac.txt", {"--language", "pl"}, "polish_mac.ntd", 97, {{"pies", "dog"}, {"kot", "cat"}, {"dom", "house"}}},
    };
    for (const ShapeCase& c : cases) {
        copyFixture(c.fixture);
        // The options go in front of the list's name, as a user would type them.
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(c.fixture);
        Finished run = runImport(folder, arguments);
        EXPECT_EQ(run.exitCode, 0) << c.fixture << ": " << run.err << run.out;
        EXPECT_TRUE(run.out.starts_with(c.file + ": ")) << c.fixture << ": " << run.out;
        Loaded loaded = loadTestFile(folder / c.file);
        ASSERT_TRUE(loaded.accepted) << c.fixture;
        // A 0 in the table leaves the language unchecked, as for spanish_tabs.ntd and
        // english_first.ntd.
        if (c.language != 0) {
            EXPECT_EQ(loaded.file.FileLanguage, c.language) << c.fixture;
        }
        EXPECT_EQ(loaded.records, c.records) << c.fixture;
    }
}

TEST_F(ImportCommand, EachKvtmlLessonIsAFileAndIdenticalQuestionsShareOneRecord) {
    copyFixture("two_lessons.kvtml");
    Finished run = runImport(folder, {"two_lessons.kvtml"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // All six entries count as imported although there are just four records: three entries that
    // ask for "zamek" are joined into one record with the answers castle, lock and zip.
    EXPECT_EQ(run.out, "Jedzenie.ntd: 2 records\nW domu.ntd: 2 records\n6 entries read, 6 imported into 2 files\n");
    Loaded food = loadTestFile(folder / "Jedzenie.ntd"), home = loadTestFile(folder / "W domu.ntd");
    // The description of each file is the lesson's name, not the name of the list.
    EXPECT_EQ(food.file.Description, "Jedzenie");
    EXPECT_EQ(food.records, (std::vector<Record>{{"chleb", "bread"}, {"mleko", "milk"}}));
    EXPECT_EQ(home.records, (std::vector<Record>{{"zamek", "castle", "lock", "zip"}, {"kot", "cat"}}));
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"Jedzenie.ntd", "W domu.ntd", "two_lessons.kvtml"}));
}

TEST_F(ImportCommand, AListWithoutAnEnglishSideIsRefusedAndNothingWritten) {
    copyFixture("russian_only.txt");
    // Both sides of these pairs are Russian, so unlike the other list this one has two columns and
    // still no English.
    writeFile(folder / "russian_pairs.txt", "\u0447\u0435\u043b\u043e\u0432\u0435\u043a - \u043c\u0443\u0436\u0447\u0438\u043d\u0430\n\u0434\u043e\u043c - \u0437\u0434\u0430\u043d\u0438\u0435\n");
    for (const char* list : {"russian_only.txt", "russian_pairs.txt"}) {
        Finished run = runImport(folder, {"--language", "Russian", list});
        EXPECT_EQ(run.exitCode, 2) << list;
        EXPECT_NE(run.err.find("no side of the list reads as English"), std::string::npos) << run.err;
    }
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"russian_only.txt", "russian_pairs.txt"}));
}

TEST_F(ImportCommand, AQuotedLineBreakStaysInItsFieldAndLeavesTheLaterRecordsInPlace) {
    // The break inside the first field becomes one space, giving "pies domowy", and the one at the
    // end of the second field is dropped, giving "dog". If a quoted break ended the record, "kot"
    // and "mysz" would no longer stand in their places.
    writeFile(folder / "broken.csv", "\"pies\r\ndomowy\",\"dog\n\"\nkot,cat\n\"mysz\",mouse\n");
    Finished run = runImport(folder, {"--language", "Polish", "broken.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(loadTestFile(folder / "broken.ntd").records,
              (std::vector<Record>{{"pies domowy", "dog"}, {"kot", "cat"}, {"mysz", "mouse"}}));
}

TEST_F(ImportCommand, ColumnNamesAreSkippedAndOnlyTheQuestionAndAnswerColumnsUsed) {
    // The question comes from the "bare" column and not from the accented one, "house, home" is
    // split into two answers, and the German column is left out.
    writeFile(folder / "russian.csv", "bare,accented,translations_en,translations_de\n"
                                      "\u0434\u043e\u043c,\u0434\u043e\u0301\u043c,\"house, home\",Haus\n"
                                      "\u043a\u043e\u0442,\u043a\u043e\u0301\u0442,cat,Katze\n");
    // The third column carries the same tag in each row and must not turn into an answer.
    writeFile(folder / "tagged.csv", "sol,sun,A1::nature\nluna,moon,A1::nature\nagua,water,A1::nature\n");
    Finished run = runImport(folder, {"--language", "Russian", "russian.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(loadTestFile(folder / "russian.ntd").records,
              (std::vector<Record>{{"\u0434\u043e\u043c", "house", "home"}, {"\u043a\u043e\u0442", "cat"}}));
    run = runImport(folder, {"--language", "Spanish", "tagged.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(loadTestFile(folder / "tagged.ntd").records,
              (std::vector<Record>{{"sol", "sun"}, {"luna", "moon"}, {"agua", "water"}}));
    // Naming the columns overrules the guess: the first is skipped, so "sun" becomes the question
    // and the tag its answer. --force is needed because the run before has already written
    // tagged.ntd.
    run = runImport(folder, {"--force", "--columns", "skip,native,english", "--delimiter", "comma", "tagged.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(loadTestFile(folder / "tagged.ntd").records,
              (std::vector<Record>{{"sun", "A1::nature"}, {"moon", "A1::nature"}, {"water", "A1::nature"}}));
}

TEST_F(ImportCommand, TheDirectionCanBeSaidWhenTheDataCannotTell) {
    // Both sides of each line are the same word, so the text gives no hint which one is English.
    writeFile(folder / "cognates.txt", "hotel\thotel\nradio\tradio\n");
    Finished run = runImport(folder, {"--language", "Spanish", "--direction", "english-first", "cognates.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    testfiles::TestFile file = loadTestFile(folder / "cognates.ntd").file;
    EXPECT_EQ(file.RecordCount, 2);
    // The arrays are read by record number, counted from 1, so this is the second record.
    EXPECT_EQ(file.NativeQuestions[2], u"radio");
    run = runImport(folder, {"--direction", "sideways", "cognates.txt"});
    // Code 2 and not 1: the bad value is refused before the cognates.ntd of the first run can
    // count as an existing target.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--direction: \"sideways\""), std::string::npos) << run.err;
}

TEST_F(ImportCommand, EntriesThatCannotBeAnsweredAreLeftOutCountedAndTheFirstTenNamedInLineOrder) {
    std::string list = "pies,dog\n";
    for (int i = 2; i <= 13; ++i) list += "s\u0142owo" + std::to_string(i) + "," + std::string(60, 'x') + " y\n";
    list += "kawa,caf\u00e9 noir\nkot,\n";
    writeFile(folder / "mixed.csv", list);
    Finished run = runImport(folder, {"--direction", "native-first", "mixed.csv"});
    // The file is still written, and code 3 tells a script that something was left out. The
    // reasons belong to the ordinary output, so the error output stays empty.
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(run.err, "");
    std::string expected = "mixed.ntd: 1 record\n"
                           "15 entries read, 1 imported into 1 file, 14 left out: 1 without an English side, "
                           "12 answers too long to type, 1 answer that cannot be typed\n";
    for (int line = 2; line <= 11; ++line) expected += "line " + std::to_string(line) + ": answer too long to type\n";
    expected += "and 4 more left out (--verbose lists them all)\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(loadTestFile(folder / "mixed.ntd").records, (std::vector<Record>{{"pies", "dog"}}));

    // --force replaces the mixed.ntd of the first run. With --verbose the list goes past the tenth
    // entry, so the last three lines must now be named.
    run = runImport(folder, {"--force", "--verbose", "--direction", "native-first", "mixed.csv"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.out.find("line 13: answer too long to type\nline 14: answer that cannot be typed\n"
                           "line 15: without an English side\n"),
              std::string::npos)
        << run.out;
}

TEST_F(ImportCommand, AHundredAndFiftyEntriesGiveTwoFilesIntoTheOutputFolder) {
    std::string list;
    // A file takes at most 99 records, so 150 entries are split into 99 and 51. The first file
    // keeps the list's name and the second gets "_2".
    for (int i = 1; i <= 150; ++i) list += "word" + std::to_string(i) + "\tanswer" + std::to_string(i) + "\n";
    writeFile(folder / "long list.tsv", list);
    fs::create_directory(folder / "out");
    Finished run = runImport(folder, {"--output", "out", "long list.tsv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "long list.end: 99 records\nlong list_2.end: 51 records\n150 entries read, 150 imported into 2 files\n");
    testfiles::TestFile first, second;
    // Read from the output folder, although the command names the files without it.
    ASSERT_TRUE(testfiles::ParseEndFile(fileContents(folder / "out/long list.end"), first).accepted);
    ASSERT_TRUE(testfiles::ParseEndFile(fileContents(folder / "out/long list_2.end"), second).accepted);
    EXPECT_EQ(first.RecordCount, 99);
    EXPECT_EQ(first.Questions[99], "word99");
    EXPECT_EQ(second.RecordCount, 51);
    // Record 51 of the second file is entry 99 + 51 = 150, so nothing is lost or repeated where
    // the files meet.
    EXPECT_EQ(second.Answers[1][51], "answer150");
}

// The first files are written while the list is read; a fault found further on takes them away.
TEST_F(ImportCommand, AFaultAfterTheFirstFilesLeavesNothingBehind) {
    std::string list;
    for (int i = 1; i <= 250; ++i) list += "word" + std::to_string(i) + "\tanswer" + std::to_string(i) + "\n";
    writeFile(folder / "cut.tsv", list + "\"never closed\tanswer\n");
    Finished run = runImport(folder, {"cut.tsv"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "cut.tsv: line 251: a quoted field is not closed\n");
    // The list itself is all that remains, so a corrected list can be imported without --force.
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"cut.tsv"});
}

TEST_F(ImportCommand, MalformedXmlNamesItsLineAndWritesNothing) {
    writeFile(folder / "broken.kvtml", "<?xml version=\"1.0\"?>\n<kvtml>\n<entries>\n<entry id=\"0\">\n</kvtml>\n");
    Finished run = runImport(folder, {"broken.kvtml"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "broken.kvtml: line 5: Start-end tags mismatch\n");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"broken.kvtml"});
}

TEST_F(ImportCommand, AnExistingTargetStopsEveryFileUnlessForced) {
    std::string list;
    // 120 words need two files, and just the second name is taken. The command must therefore look
    // at all its targets before it writes words.lew.
    for (int i = 1; i <= 120; ++i) list += "walk" + std::to_string(i) + "\n";
    writeFile(folder / "words.txt", list);
    writeFile(folder / "words_2.lew", "mine");
    Finished run = runImport(folder, {"words.txt"});
    // Code 1 is kept apart from the 2 of a faulty input, since --force would help here.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "words.txt: ./words_2.lew exists; nothing written (--force overwrites)\n");
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"words.txt", "words_2.lew"}));
    EXPECT_EQ(fileContents(folder / "words_2.lew"), "mine");

    run = runImport(folder, {"--force", "words.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "words.lew: 99 records\nwords_2.lew: 21 records\n120 entries read, 120 imported into 2 files\n");
    // The second file has 120 - 99 = 21 words and begins with the hundredth. The 18 characters are
    // the title, the count and that first word with their line ends.
    EXPECT_EQ(fileContents(folder / "words_2.lew").substr(0, 18), "words\r\n21\r\nwalk100");
}

TEST_F(ImportCommand, ALanguageMakesTheNativeSideTheQuestionAndAnUnknownOneIsRefused) {
    writeFile(folder / "food.csv", "chleb,bread\nmleko,milk\n");
    // The same words as in food.csv, but with the sides exchanged and semicolons between them.
    // Both lists must give the same questions and answers.
    writeFile(folder / "english first.csv", "bread;chleb\nmilk;mleko\n");
    Finished run = runImport(folder, {"--language", "Klingon", "food.csv"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("unknown language \"Klingon\""), std::string::npos) << run.err;
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"english first.csv", "food.csv"}));

    for (const char* list : {"food.csv", "english first.csv"}) {
        // The language may also be given as a locale name. It comes from the option and is not
        // checked against the words: these are Polish, yet the file gets the Russian language 105
        // and charset 204.
        run = runImport(folder, {"--language", "ru_RU", list});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        testfiles::TestFile file = loadTestFile(folder / fs::path(list).replace_extension(".ntd")).file;
        EXPECT_EQ(file.FileLanguage, 105) << list;
        EXPECT_EQ(file.FileCharset, 204) << list;
        EXPECT_EQ(file.NativeQuestions[2], u"mleko") << list;
        EXPECT_EQ(file.Answers[1][2], "milk") << list;
    }
}

TEST_F(ImportCommand, BadArgumentsAndUnusableInputEndWithCodeTwo) {
    // A heading and no entry, so that the list can be read but gives nothing to write.
    writeFile(folder / "empty.csv", "Question,Answer\n");
    writeFile(folder / "notes.doc", "x");
    // Each message is looked for as a part of the error output. An option without its value, such
    // as --language at the end, is told as an unexpected argument. For empty.csv with a missing
    // output folder the empty list is what gets told.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "parlomat-import: no input file\n"},
        {{"--colour", "empty.csv"}, "unexpected argument --colour"},
        {{"empty.csv"}, "empty.csv: no usable entry; nothing written\n"},
        {{"notes.doc"}, "notes.doc: not a file type this command reads"},
        {{"missing.csv"}, "missing.csv: the file is missing"},
        {{"--output", "nowhere", "empty.csv"}, "empty.csv: no usable entry"},
        {{"--language"}, "unexpected argument --language"},
        {{"--columns", "native,answer", "empty.csv"}, "--columns: \"answer\" is none of"},
    };
    for (const auto& [arguments, message] : cases) {
        Finished run = runImport(folder, arguments);
        EXPECT_EQ(run.exitCode, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
    // None of the runs may leave a file, so the folder still holds the two inputs.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"empty.csv", "notes.doc"}));
}

TEST_F(ImportCommand, AMissingOutputFolderIsToldAndNothingWritten) {
    // This list has a usable entry, so unlike empty.csv it gets as far as the output folder.
    writeFile(folder / "food.csv", "chleb,bread\n");
    Finished run = runImport(folder, {"--output", "nowhere", "food.csv"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "food.csv: nowhere: no such folder\n");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"food.csv"});
}

// A disk that fills while the files are written: none of them stays, so the retry on a disk with
// room is not refused for files that exist. Mounting needs the right to mount; without it the
// test says so and is skipped.
TEST_F(ImportCommand, ADiskThatFillsMidwayKeepsNoFileAndTheRetrySucceeds) {
    fs::path disk = temp.path / "disk";
    fs::create_directory(disk);
    // A disk of 64 KiB in memory, mounted over the folder just made.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    std::string list;
    // Each question is longer than 230 bytes, so 600 of them come to more than 138,000 bytes, over
    // twice what the small disk holds.
    for (int i = 1; i <= 600; ++i)
        list += "the thing that is called word " + std::to_string(i) + std::string(200, '.') + "\tword" + std::to_string(i) + "\n";
    writeFile(folder / "big.txt", list);
    Finished run = runImport(folder, {"--output", disk.string(), "big.txt"});
    // The checks up to the unmounting are EXPECTs, because a failing ASSERT would leave the test
    // with the disk still mounted.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("No space left on device; nothing written"), std::string::npos) << run.err;
    // Looked at while the small disk is still mounted, since the folder beneath it would be empty
    // in any case.
    EXPECT_TRUE(namesIn(disk).empty());
    ::umount2(disk.c_str(), MNT_DETACH);
    // The same command without --force, now writing to the ordinary folder under the same path.
    run = runImport(folder, {"--output", disk.string(), "big.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // 600 entries make six files of 99 and a seventh with the last 6.
    EXPECT_EQ(namesIn(disk).size(), 7u);
}

}  // namespace
