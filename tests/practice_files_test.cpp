// The practice files that the build wrote into the program folder (the native-language ones in
// practice/<code>/): every one loads with the program's own loaders and keeps to its format, and
// the generator writes the same bytes again.

#include <gtest/gtest.h>

#include "common/program_folder.h"
#include "parlomat/options/rules/languages.h"
#include "parlomat/testfiles/rules/file_access.h"
#include "tests/support/temp_registry.h"
#include "tools/practice_sample.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::fileContents;
using testing_support::TempFolder;

// The practice files of one extension in a folder, by name.
std::vector<fs::path> filesOf(const fs::path& folder, const std::string& extension) {
    // The extension includes its dot, as in ".end". Subfolders are not searched, and a missing
    // folder throws. The iterator gives no fixed order, hence the sort.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension && entry.path().filename() != "pm.ini") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The native-language files of every practice/<code>/ subfolder, by path.
std::vector<fs::path> nativeFilesOf(const fs::path& programFolder) {
    std::vector<fs::path> files;
    fs::path practice = programFolder / program_folder::PracticeFolder;
    // Without any native-language files the folder may not exist, and iterating it would throw; an
    // empty list lets callers skip instead. Each entry inside must itself be a folder, because
    // filesOf iterates it.
    if (!fs::exists(practice)) return files;
    for (const auto& entry : fs::directory_iterator(practice))
        for (const fs::path& path : filesOf(entry.path(), ".ntd")) files.push_back(path);
    std::sort(files.begin(), files.end());
    return files;
}

// One file stands for the whole WordNet data; the tests take its presence to mean that the files
// made from WordNet were written.
bool wordNetInstalled() { return fs::exists(std::string(PRACTICE_WORDNET) + "/cntlist.rev"); }

// Limits shared by all three formats. Records and answers count from 1, and Answers takes the
// answer slot first, then the record. The 255 limit is in bytes, so a letter that takes two bytes
// counts twice.
void expectCommonLimits(const testfiles::TestFile& file, const std::string& name) {
    EXPECT_GE(file.RecordCount, 1) << name;
    EXPECT_LE(file.RecordCount, 99) << name;
    EXPECT_FALSE(file.Description.empty()) << name;
    for (std::size_t r = 1; r <= file.RecordCount; ++r)
        for (std::size_t a = 1; a <= 3; ++a) EXPECT_LE(file.Answers[a][r].size(), 255u) << name << " " << r;
}

TEST(PracticeFiles, EveryDefinitionsFileLoads) {
    std::vector<fs::path> files = filesOf(PARLOMAT_DIST, ".end");
    ASSERT_GE(files.size(), 4u) << "our own lists are always written";
    for (const fs::path& path : files) {
        testfiles::TestFile file;
        testfiles::FileOutcome outcome = testfiles::LoadEndFile(path, file);
        ASSERT_TRUE(outcome.ok()) << outcome.message;
        expectCommonLimits(file, path.filename());
        for (std::size_t r = 1; r <= file.RecordCount; ++r) {
            EXPECT_FALSE(file.Questions[r].empty()) << path << " " << r;
            EXPECT_LE(file.Questions[r].size(), 255u) << path << " " << r;
            EXPECT_FALSE(file.Answers[1][r].empty()) << path << " " << r;
        }
    }
    // The count is exact both ways: 12 files with WordNet, and none without it, so en_dic_ files
    // left over from an earlier build fail here.
    auto definitions = std::count_if(files.begin(), files.end(),
                                     [](const fs::path& p) { return p.filename().string().starts_with("en_dic_"); });
    EXPECT_EQ(definitions, wordNetInstalled() ? 12 : 0);
}

TEST(PracticeFiles, EveryListeningFileLoads) {
    if (!wordNetInstalled()) GTEST_SKIP() << "wordnet-base is not installed";
    std::vector<fs::path> files = filesOf(PARLOMAT_DIST, ".lew");
    ASSERT_EQ(files.size(), 12u);
    for (const fs::path& path : files) {
        testfiles::TestFile file;
        testfiles::FileOutcome outcome = testfiles::LoadLewFile(path, file);
        ASSERT_TRUE(outcome.ok()) << outcome.message;
        expectCommonLimits(file, path.filename());
        for (std::size_t r = 1; r <= file.RecordCount; ++r) EXPECT_GE(file.Answers[1][r].size(), 3u) << path;
    }
}

TEST(PracticeFiles, EveryNativeFileLoadsWithItsLanguagesRowLayoutAndCharacterSet) {
    // Checked before the skip, so it holds even where no dictionary is installed: a native file
    // directly in the program folder is an error.
    EXPECT_TRUE(filesOf(PARLOMAT_DIST, ".ntd").empty()) << "the native files wait in practice/";
    std::vector<fs::path> files = nativeFilesOf(PARLOMAT_DIST);
    if (files.empty()) GTEST_SKIP() << "no FreeDict dictionary is installed";
    const options::CharsetTable charsets = options::BuildCharsetTable();
    std::map<std::string, int> languages;  // file name prefix -> language row
    for (const fs::path& path : files) {
        testfiles::TestFile file;
        testfiles::FileOutcome outcome = testfiles::LoadNtdFile(path, file);
        ASSERT_TRUE(outcome.ok()) << outcome.message;
        expectCommonLimits(file, path.filename());
        EXPECT_LE(file.Description.size(), 99u) << path;
        ASSERT_GE(file.FileLanguage, 1) << path;
        ASSERT_LE(file.FileLanguage, options::LanguageRows) << path;
        EXPECT_EQ(file.FileLayout, 0) << path;
        // The language row picks a row of the charset table, and the code in that row must equal
        // the one stored in the file.
        EXPECT_EQ(file.FileCharset, charsets[options::CharsetForLanguage(file.FileLanguage)].CharsetCode) << path;
        for (std::size_t r = 1; r <= file.RecordCount; ++r) {
            EXPECT_FALSE(file.NativeQuestions[r].empty()) << path << " " << r;
            EXPECT_LE(file.NativeQuestions[r].size(), 50u) << path << " " << r;
        }
        // "pl_dic_ab.ntd" has "_dic_" at position 2, so the prefix is "pl".
        std::string prefix = path.filename().string().substr(0, path.filename().string().find("_dic_"));
        // emplace keeps the value already there, so the first file of a prefix sets its row and
        // later ones are compared with it. If the first pl file says 97, a second one saying 96
        // fails.
        auto [at, added] = languages.emplace(prefix, file.FileLanguage);
        EXPECT_EQ(at->second, file.FileLanguage) << "one language per prefix: " << path;
        EXPECT_EQ(path.parent_path().filename(), prefix) << "a language's files in its own subfolder";
    }
    if (fs::exists(std::string(PRACTICE_DICTD) + "/freedict-eng-pol.index")) {
        // Looking up a missing "pl" adds it as 0, so this also fails when the dictionary is
        // installed but no Polish file was written.
        EXPECT_EQ(languages["pl"], 97);
    }
}

// The judged samples of tests/fixtures/practice_judged: a reviewer's verdict on each of 30 random
// records of a language, drawn with the seed that the file's first line names. They must be the
// records that the files hold now, or the judgement is stale and must be made again
// (tools/sample_practice_records draws them, with a new seed: not one the rules were tuned on).
TEST(PracticeFiles, TheJudgedSamplesAreTheRecordsTheFilesHoldNow) {
    std::size_t judged = 0;
    for (const auto& entry : fs::directory_iterator(PRACTICE_JUDGED)) {
        std::string prefix = entry.path().stem().string();
        std::ifstream rows(entry.path());
        std::string line;
        std::getline(rows, line);
        ASSERT_TRUE(line.starts_with("seed\t")) << entry.path() << ": the first line names the sample's seed";
        // "seed" and its tab are five characters, so the number starts at index 5; stoul throws if
        // there is none.
        unsigned seed = static_cast<unsigned>(std::stoul(line.substr(5)));
        // The same seed over unchanged files must give the same records in the same order, because
        // the rows below are matched by position.
        std::vector<practice::SampledRecord> sample =
            practice::DrawSample(PARLOMAT_DIST, prefix, practice::SampleSize, seed);
        if (sample.empty()) continue;  // the language's dictionaries are not installed here
        std::getline(rows, line);  // the column names
        std::map<std::string, int> verdicts;
        for (std::size_t r = 0; std::getline(rows, line); ++r) {
            std::vector<std::string> fields;
            std::istringstream cells(line);
            // getline yields no cell after a final tab, so a row whose fifth column is empty
            // splits into four fields and fails the next check.
            for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
            ASSERT_EQ(fields.size(), 5u) << entry.path() << ": " << line;
            // Must stop the test before sample[r] is read: a table with more rows than the sample
            // would index past its end.
            ASSERT_LT(r, sample.size()) << entry.path();
            EXPECT_EQ(fields[0] + "\t" + fields[1] + "\t" + fields[2],
                      sample[r].file + "\t" + sample[r].question + "\t" + sample[r].answers)
                << entry.path() << " row " << r + 1;
            ++verdicts[fields[3]];
        }
        // Catches missing rows and misspelled verdicts alike: with 30 records, 29 "good" and one
        // "Good" add up to 29.
        EXPECT_EQ(verdicts["good"] + verdicts["doubtful"] + verdicts["wrong"], static_cast<int>(sample.size()))
            << entry.path() << ": every record judged good, doubtful or wrong";
        std::printf("%s (seed %u): %d of %zu good\n", prefix.c_str(), seed, verdicts["good"], sample.size());
        ++judged;
    }
    if (judged == 0) GTEST_SKIP() << "no judged language's dictionaries are installed";
}

// Runs the generator on the data folders into `out`; its exit code, its output in `printed`.
int generate(const std::string& wordNet, const std::string& dictd, const std::string& spelling, const fs::path& out,
             std::string& printed) {
    // The log goes beside the output folder, not into it, so tests that walk the folder don't meet
    // it: "out" gets "out.log".
    fs::path log = out.parent_path() / (out.filename().string() + ".log");
    pid_t child = fork();
    if (child == 0) {
        // Only the child's stdout is redirected; the test's own output and the generator's stderr
        // stay where they were.
        if (!freopen(log.c_str(), "w", stdout)) _exit(127);
        execl(MAKE_PRACTICE_FILES, MAKE_PRACTICE_FILES, wordNet.c_str(), dictd.c_str(), spelling.c_str(), out.c_str(),
              nullptr);
        // Reached only if execl failed. _exit ends the child without running the test program's
        // exit handlers or flushing its copied output buffers.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Read only after waitpid, when the generator has finished writing. A generator killed by a
    // signal has no exit code and gives -1.
    printed = fileContents(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PracticeFiles, MissingDataSkipsItsFilesWithANoteAndTheBuildGoesOn) {
    TempFolder temp;
    fs::path stale = temp.path / "out" / program_folder::PracticeFolder / "pl" / "pl_dic_ab.ntd";
    fs::create_directories(stale.parent_path());
    std::ofstream(stale) << "written by an earlier run";
    std::ofstream(temp.path / "out" / "mine.ntd") << "not the generator's";
    // The manifest lists what an earlier run wrote. It names the stale Polish file but not
    // mine.ntd, which decides below which of them goes. Its second line points outside the output
    // folder, and the run must still exit with 0.
    std::ofstream(temp.path / "out" / program_folder::PracticeManifest) << "practice/pl/pl_dic_ab.ntd\n../outside.ntd\n";
    std::string printed;
    // Never created, so all three data sources are missing at once.
    fs::path nowhere = temp.path / "nowhere";
    ASSERT_EQ(generate((nowhere / "wordnet").string(), (nowhere / "dictd").string(), (nowhere / "hunspell").string(),
                       temp.path / "out", printed), 0);
    EXPECT_NE(printed.find("wordnet-base is not installed"), std::string::npos) << printed;
    std::vector<fs::path> written = filesOf(temp.path / "out", ".end");
    // These four lists need none of the outside data.
    EXPECT_EQ(written.size(), 4u);
    EXPECT_TRUE(filesOf(temp.path / "out", ".lew").empty());
    EXPECT_TRUE(nativeFilesOf(temp.path / "out").empty()) << "an earlier run's files are gone";
    EXPECT_TRUE(fs::exists(temp.path / "out" / "mine.ntd")) << "a file it never wrote stays";
}

TEST(PracticeFiles, TheGeneratorWritesTheSameBytesAgain) {
    TempFolder again;
    std::string printed;
    ASSERT_EQ(generate(PRACTICE_WORDNET, PRACTICE_DICTD, PRACTICE_HUNSPELL, again.path, printed), 0);
    std::size_t compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(again.path)) {
        if (!entry.is_regular_file()) continue;
        // The same relative path in the build's folder: practice/pl/pl_dic_ab.ntd is compared with
        // its namesake under PARLOMAT_DIST. Only files of the new run are looked up, so the
        // program folder may hold others.
        fs::path built = fs::path(PARLOMAT_DIST) / fs::relative(entry.path(), again.path);
        EXPECT_EQ(fileContents(entry.path()), fileContents(built)) << built;
        ++compared;
    }
    // Keeps the test from passing on an empty folder, where the loop would compare nothing. Four
    // files are written even without any dictionary.
    EXPECT_GE(compared, 4u);
}

}  // namespace
