// A sample practice file of each kind answered by ear in the whole program: the harness hears the
// question in the speech journal, looks it up in the file, answers it wrong and then right by
// real key strokes.

#include <gtest/gtest.h>

#include "parlomat/testfiles/rules/native_practice.h"
#include "parlomat/testfiles/rules/file_access.h"
#include "platform/codepage.h"
#include "tests/support/program_run.h"
#include "tests/support/speech_journal.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono;
using namespace testing_support;
namespace fs = std::filesystem;

// Blind mode on, voices 0 1 2, Polish, first layout, first font, charset row 15.
constexpr const char* BlindSettings = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";

struct Kind {
    const char* name;
    int downs;              // from Help on the main menu
    const char* extension;  // the browser lists these, sorted by name
};

// Every (question as spoken, first answer) of a file.
std::vector<std::pair<std::string, std::string>> recordsOf(const fs::path& path, const std::string& extension) {
    testfiles::TestFile file;
    testfiles::FileOutcome loaded = extension == ".end"   ? testfiles::LoadEndFile(path, file)
                                    : extension == ".lew" ? testfiles::LoadLewFile(path, file)
                                                          : testfiles::LoadNtdFile(path, file);
    EXPECT_TRUE(loaded.ok()) << loaded.message;
    std::vector<std::pair<std::string, std::string>> records;
    for (std::size_t r = 1; r <= file.RecordCount; ++r) {
        std::string question = extension == ".end"   ? file.Questions[r]
                               : extension == ".lew" ? file.Answers[1][r]
                                                     : codepage::utf16ToUtf8(file.NativeQuestions[r]);
        records.emplace_back(question, file.Answers[1][r]);
    }
    return records;
}

fs::path firstFileOf(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files.empty() ? fs::path() : files.front();
}

// Waits for a spoken line, after the first `from` lines, that is one of the questions: the whole
// line, since a short question may stand inside a longer one.
std::optional<std::size_t> heardQuestion(ProgramRun& run, std::size_t from,
                                         const std::vector<std::pair<std::string, std::string>>& records) {
    for (auto end = steady_clock::now() + 10s; steady_clock::now() < end; std::this_thread::sleep_for(50ms)) {
        auto lines = run.journal();
        for (std::size_t i = from; i < lines.size(); ++i)
            for (std::size_t r = 0; r < records.size(); ++r)
                if (spokenText(lines[i]) == records[r].first) return r;
    }
    return std::nullopt;
}

void type(ProgramRun& run, const std::string& text) {
    for (char c : text) run.key(c == ' ' ? "space" : c == '-' ? "minus" : c == '\'' ? "apostrophe" : std::string(1, c));
}

class PracticeRun : public ::testing::TestWithParam<Kind> {};

TEST_P(PracticeRun, ASampleIsAnsweredWrongThenRightByEar) {
    ProgramOptions options;
    options.settings = BlindSettings;
    options.withPracticeFiles = true;
    ProgramRun run(options);
    // The Polish files in place, as the first run's choice of the language puts them.
    testfiles::BringNativePracticeFiles(run.programFolder(), 97);
    fs::path sample = firstFileOf(run.programFolder(), GetParam().extension);
    if (sample.empty()) GTEST_SKIP() << "no practice file of this kind was generated";
    auto records = recordsOf(sample, GetParam().extension);
    run.start();
    ASSERT_TRUE(run.waitForSpoken("Parlomat. Main menu, press enter or function one for help. ", 15s));
    for (int i = 0; i < GetParam().downs; ++i) run.key("Down");
    run.key("Return");
    std::this_thread::sleep_for(1s);
    std::size_t before = run.journal().size();
    run.key("Return");
    auto asked = heardQuestion(run, before, records);
    ASSERT_TRUE(asked) << "no question of " << sample << " was spoken";

    type(run, "zq");
    run.key("Return");
    EXPECT_TRUE(run.waitForSpoken(records[*asked].second, 10s)) << "the right answer was not told";
    before = run.journal().size();
    run.key("Return");
    auto next = heardQuestion(run, before, records);
    ASSERT_TRUE(next);
    type(run, records[*next].second);
    before = run.journal().size();
    run.key("Return");
    run.key("Return");
    EXPECT_TRUE(heardQuestion(run, before, records)) << "the run did not go on after a right answer";
}

INSTANTIATE_TEST_SUITE_P(EachKind, PracticeRun,
                         ::testing::Values(Kind{"definitions", 1, ".end"}, Kind{"native", 2, ".ntd"},
                                           Kind{"listening", 3, ".lew"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
