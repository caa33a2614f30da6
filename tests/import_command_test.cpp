#include <gtest/gtest.h>

#include "parlomat/testfiles/ntd_format.h"
#include "parlomat/testfiles/text_formats.h"
#include "tests/support/temp_registry.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::fileContents;
using testing_support::TempFolder;

struct Finished {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built parlomat-import in `folder` with a Polish UTF-8 locale (code page windows-1250),
// its output and errors caught in files beside the folder.
Finished runImport(const fs::path& folder, const std::vector<std::string>& arguments) {
    const fs::path outFile = folder.parent_path() / "stdout.txt", errFile = folder.parent_path() / "stderr.txt";
    std::string program = std::string(PARLOMAT_DIST) + "/parlomat-import";
    std::vector<char*> argv{program.data()};
    std::vector<std::string> args = arguments;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        dup2(open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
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

void writeFile(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Little-endian 16-bit units as bytes.
std::string units(std::initializer_list<std::u16string_view> parts) {
    std::string bytes;
    for (std::u16string_view part : parts)
        for (char16_t unit : part) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
    return bytes;
}

std::u16string zeros(std::size_t count) { return std::u16string(count, u'\0'); }

class ImportCommand : public ::testing::Test {
protected:
    TempFolder temp;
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
    EXPECT_EQ(run.out, "animals.ntd: 3 records\n");
    EXPECT_EQ(run.err, "");
    std::u16string description = u"Animals in Polish";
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
    EXPECT_EQ(run.out, "definitions.end: 3 records\n");
    EXPECT_EQ(fileContents(folder / "definitions.end"),
              "definitions\r\n3\r\n"
              "a domestic animal that barks, kept as a pet\r\ndog\r\nhound\r\n\r\n"
              "the opposite of cold\r\nhot\r\nwarm\r\n\r\n"
              "a \"big\" cat\r\nlion\r\n\r\n\r\n");
}

TEST_F(ImportCommand, AHundredAndFiftyEntriesGiveTwoFilesIntoTheOutputFolder) {
    std::string list;
    for (int i = 1; i <= 150; ++i) list += "word" + std::to_string(i) + "\tanswer" + std::to_string(i) + "\n";
    writeFile(folder / "long list.tsv", list);
    fs::create_directory(folder / "out");
    Finished run = runImport(folder, {"--output", "out", "long list.tsv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "long list.end: 99 records\nlong list_2.end: 51 records\n");
    testfiles::TestFile first, second;
    ASSERT_TRUE(testfiles::ParseEndFile(fileContents(folder / "out/long list.end"), first).accepted);
    ASSERT_TRUE(testfiles::ParseEndFile(fileContents(folder / "out/long list_2.end"), second).accepted);
    EXPECT_EQ(first.RecordCount, 99);
    EXPECT_EQ(first.Questions[99], "word99");
    EXPECT_EQ(second.RecordCount, 51);
    EXPECT_EQ(second.Answers[1][51], "answer150");
}

TEST_F(ImportCommand, MalformedXmlNamesItsLineAndWritesNothing) {
    writeFile(folder / "broken.kvtml", "<?xml version=\"1.0\"?>\n<kvtml>\n<entries>\n<entry id=\"0\">\n</kvtml>\n");
    Finished run = runImport(folder, {"broken.kvtml"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "broken.kvtml: line 5: Start-end tags mismatch\n");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"broken.kvtml"});
}

TEST_F(ImportCommand, EntriesThatDoNotFitAreLeftOutWithWarningsAndTheRestWritten) {
    writeFile(folder / "mixed.csv", "dog,pies\ncat\n" + std::string(256, 'x') + ",long\nbee,pszczo\xC5\x82" "a\ntea,\xE8\x8C\xB6\n");
    Finished run = runImport(folder, {"mixed.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "mixed.csv: line 2: no answer, left out\n"
                       "mixed.csv: line 3: the question is longer than 255 characters, left out\n"
                       "mixed.csv: line 5: answer 1 has characters outside the code page windows-1250, left out\n");
    EXPECT_EQ(fileContents(folder / "mixed.end"), "mixed\r\n2\r\ndog\r\npies\r\n\r\n\r\nbee\r\npszczo\xB3" "a\r\n\r\n\r\n");
}

TEST_F(ImportCommand, AnExistingTargetStopsEveryFileUnlessForced) {
    std::string list;
    for (int i = 1; i <= 120; ++i) list += "w" + std::to_string(i) + "\n";
    writeFile(folder / "words.txt", list);
    writeFile(folder / "words_2.lew", "mine");
    Finished run = runImport(folder, {"words.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "words.txt: ./words_2.lew exists; nothing written (--force overwrites)\n");
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"words.txt", "words_2.lew"}));
    EXPECT_EQ(fileContents(folder / "words_2.lew"), "mine");

    run = runImport(folder, {"--force", "words.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "words.lew: 99 records\nwords_2.lew: 21 records\n");
    EXPECT_EQ(fileContents(folder / "words_2.lew").substr(0, 15), "words\r\n21\r\nw100");
}

TEST_F(ImportCommand, ALanguageMakesTheFirstColumnNativeAndAnUnknownOneIsRefused) {
    writeFile(folder / "food.csv", "chleb,bread\nmleko,milk\n");
    Finished run = runImport(folder, {"--language", "Klingon", "food.csv"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("unknown language \"Klingon\""), std::string::npos) << run.err;
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"food.csv"});

    run = runImport(folder, {"--language", "ru_RU", "food.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    testfiles::TestFile file;
    ASSERT_TRUE(testfiles::ParseNtdFile(fileContents(folder / "food.ntd"), file).accepted);
    EXPECT_EQ(file.FileLanguage, 105);
    EXPECT_EQ(file.FileCharset, 204);
    EXPECT_EQ(file.NativeQuestions[2], u"mleko");
    EXPECT_EQ(file.Answers[1][2], "milk");
}

TEST_F(ImportCommand, BadArgumentsAndUnusableInputEndWithCodeTwo) {
    writeFile(folder / "empty.csv", "Question,Answer\n");
    writeFile(folder / "notes.doc", "x");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "parlomat-import: no input file\n"},
        {{"--colour", "empty.csv"}, "unexpected argument --colour"},
        {{"empty.csv"}, "empty.csv: no usable entry; nothing written\n"},
        {{"notes.doc"}, "notes.doc: not a file type this command reads"},
        {{"missing.csv"}, "missing.csv: "},
        {{"--output", "nowhere", "empty.csv"}, "empty.csv: no usable entry"},
        {{"--language"}, "unexpected argument --language"},
    };
    for (const auto& [arguments, message] : cases) {
        Finished run = runImport(folder, arguments);
        EXPECT_EQ(run.exitCode, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"empty.csv", "notes.doc"}));
}

TEST_F(ImportCommand, AMissingOutputFolderIsToldAndNothingWritten) {
    writeFile(folder / "food.csv", "chleb,bread\n");
    Finished run = runImport(folder, {"--output", "nowhere", "food.csv"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "food.csv: nowhere: no such folder\n");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"food.csv"});
}

}  // namespace
