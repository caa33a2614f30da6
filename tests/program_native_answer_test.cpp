// A whole English-native test under Xvfb: the program started with the real voxhost, a test made
// with the Russian layout opened from the main menu and its browser, the answer typed as real X
// key events on US key positions, which the program's own keyboard layer turns into Cyrillic.
#include "parlomat/testfiles/rules/ntd_format.h"
#include "tests/support/program_run.h"
#include "tests/support/speech_journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

using namespace std::chrono;
using namespace testing_support;

namespace {

// Blind mode on, voices 0 1 2, Polish with its first layout.
constexpr const char* BlindSettings = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";
constexpr std::uint8_t Russian = 105;

std::string russianTest() {
    testfiles::TestFile file;
    file.Description = "Russian words";
    file.RecordCount = 1;
    file.NativeQuestions[1] = u"дом";
    file.Answers[1][1] = "house";
    return testfiles::NtdFileBytes(file, {204, Russian, 0});
}

TEST(ProgramNativeAnswer, TheAnswerIsTypedWithTheFilesRussianLayout) {
    ProgramOptions options;
    options.settings = BlindSettings;
    ProgramRun run(options);
    std::ofstream(run.programFolder() + "/Dom.ntd", std::ios::binary) << russianTest();
    run.start();
    ASSERT_TRUE(run.waitForSpoken(Greeting, 15s));
    for (int i = 0; i < 4; ++i) run.key("Down");
    ASSERT_TRUE(run.waitForSpoken("English native language ", 5s));
    run.key("Return");  // its browser
    std::this_thread::sleep_for(1s);
    run.key("Return");  // the first file: the run begins
    ASSERT_TRUE(run.waitForSpoken("1 house", 10s)) << "the English word, with English voice 2";
    for (const char* key : {"l", "j", "v"}) run.key(key);  // д о м on a Russian keyboard
    ASSERT_TRUE(run.waitForSpoken("2 м", 10s)) << "each letter in the native voice";
    std::size_t typed = run.journal().size();
    run.key("Return");
    ASSERT_TRUE(run.waitForSpoken("2 дом", 10s)) << "the native answer told";
    run.key("Return");
    // A run of a few seconds lasts 0 minutes, or 1 when it crosses the turn of a minute.
    ASSERT_TRUE(run.waitForSpoken(" minute. Press any key. ", 10s)) << "the test ends";
    std::string minutes = fileContents(run.programFolder() + "/Dom.ntr").substr(3, 1);
    EXPECT_TRUE(run.waitForSpoken("1Questions. 0Mistakes made.  Test lasted for " + minutes + " minute. Press any key. ", 1s))
        << "judged right: the test ends without a mistake";
    auto lines = run.journal();
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < typed; ++i)
        if (lines[i].compare(lines[i].find(' '), 3, " 2 ") == 0) letters.push_back(spokenText(lines[i]));  // the native voice
    EXPECT_EQ(letters, (std::vector<std::string>{"д", "о", "м"}));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(fileContents(run.programFolder() + "/Dom.ntr").substr(0, 3), "0\r\n");
}

}  // namespace
