// A first run of the whole program (no settings file) under Xvfb with the real voxhost.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace std::chrono;
using namespace testing_support;

namespace {

constexpr const char* FirstInstruction =
    "231 0 Primary language English. Select the second language. It is important to choose the right native "
    "language which is used while a new file is created. ";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";

// The lines of pm.ini in the program folder; empty when there is none.
std::vector<std::string> settingsLines(const ProgramRun& run) {
    std::ifstream file(std::filesystem::path(run.programFolder()) / "pm.ini", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

struct FirstRun : ::testing::Test {
    std::unique_ptr<ProgramRun> run;
    virtual bool withPracticeFiles() const { return false; }
    void SetUp() override { start("pl_PL.UTF-8"); }
    void start(const std::string& locale) {
        ProgramOptions options;
        options.withPracticeFiles = withPracticeFiles();
        options.environment = {{"LANG", locale}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}};
        run = std::make_unique<ProgramRun>(options);
        run->start();
        ASSERT_TRUE(run->waitForSpoken("then press enter. ", 15s));
    }
    // Enter on the question, and a key as soon as the first instruction is heard.
    std::vector<std::string> keyDuringInstructions(const std::string& key) {
        std::size_t before = run->journal().size();
        run->key("Return");
        EXPECT_TRUE(run->waitForSpoken(FirstInstruction, 10s));
        run->key(key);
        auto lines = run->waitForJournal(before + 3, 10s);
        return std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end());
    }
    std::string keyAndSpeech(const std::string& key, milliseconds limit = 3s) {
        std::size_t before = run->journal().size();
        run->key(key);
        auto lines = run->waitForJournal(before + 1, limit);
        return lines.size() > before ? lines.back() : "(nothing)";
    }
    bool whiteIn(const Screenshot& shot, int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (shot.at(x, y) == 0xFFFFFF) return true;
        return false;
    }
};

TEST_F(FirstRun, BlindModeQuestionThenSpokenInstructionsThenTheLanguage) {
    EXPECT_EQ(run->journal().front(),
              "131 0 Blind accessible mode? Press the left arrow for off, the right arrow for on, then press enter. ");
    // "ON" is highlighted: it blinks white, "OFF" never is.
    int cx = 640, qx = 320;
    bool onWhite = false, offWhite = false;
    for (int i = 0; i < 3; ++i) {
        Screenshot shot = run->screenshot();
        onWhite = onWhite || whiteIn(shot, cx + qx - 95, 215, cx + qx + 95, 340);
        offWhite = offWhite || whiteIn(shot, cx - qx - 95, 215, cx - qx + 145, 340);
        std::this_thread::sleep_for(700ms);
    }
    EXPECT_TRUE(onWhite);
    EXPECT_FALSE(offWhite);

    EXPECT_EQ(keyAndSpeech("Left"), "131 0 Blind accessibility OFF");
    EXPECT_EQ(keyAndSpeech("Left"), "131 0 Blind accessibility OFF");
    EXPECT_EQ(keyAndSpeech("Right"), "131 0 Blind accessibility ON");

    // A key stops the instructions and is answered at once, behind only the language's name.
    EXPECT_EQ(keyDuringInstructions("Down"), (std::vector<std::string>{FirstInstruction,
                                                                      "131 0 Selected language  Polish",
                                                                      "131 0 Portuguese Brazilian"}));
    for (int i = 0; i < 6; ++i) keyAndSpeech("Next");
    EXPECT_EQ(keyAndSpeech("Next"), "131 0 Zulu");  // stops at 160
    EXPECT_EQ(keyAndSpeech("F1"), "131 0 Use the arrows, Page Up and Page Down, or type the first letter of a "
                                  "language, then press enter. ");
    EXPECT_TRUE(settingsLines(*run).empty()) << "nothing is kept before the language is chosen";
    EXPECT_EQ(keyAndSpeech("Return"), "131 0 Parlomat, main menu, press enter or function one, for help. ");

    // Chosen, the answers are kept: blind mode, the first run's voices, Zulu and its first layout.
    auto kept = settingsLines(*run);
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.begin() + 6),
              (std::vector<std::string>{"1\r", "0\r", "1\r", "2\r", "160\r", "0\r"}));
    EXPECT_EQ(keyAndSpeech("Down"), "131 0 English English ");

    // The next start opens on the main menu.
    ::kill(run->program, SIGTERM);  // closed as by the desktop
    ASSERT_EQ(run->waitForExit(15s), 1);
    std::size_t before = run->journal().size();
    run->start();
    ASSERT_TRUE(run->waitForSpoken(Greeting, 15s));
    EXPECT_EQ(run->journal().size(), before + 1);
    EXPECT_EQ(keyAndSpeech("Down"), "131 0 English English ");
}

// A system language that is not in the table (the C locale) starts on English, and typing a letter
// moves to the next language that begins with it.
struct FirstRunInTheCLocale : FirstRun {
    void SetUp() override { start("C.UTF-8"); }
};

TEST_F(FirstRunInTheCLocale, ALetterMovesToTheNextLanguageWithIt) {
    EXPECT_EQ(keyDuringInstructions("p"), (std::vector<std::string>{FirstInstruction,
                                                                        "131 0 Selected language  English United States",
                                                                        "131 0 Polish"}));
    EXPECT_EQ(keyAndSpeech("p"), "131 0 Portuguese Brazilian");
    EXPECT_EQ(keyAndSpeech("Up"), "131 0 Polish");
    keyAndSpeech("Return");
    auto kept = settingsLines(*run);
    ASSERT_GE(kept.size(), 8u);
    EXPECT_EQ(kept[4], "97\r");
}

TEST_F(FirstRun, WithBlindModeOffTheChooserTakesKeysAtOnce) {
    EXPECT_EQ(keyAndSpeech("Left"), "131 0 Blind accessibility OFF");
    std::size_t before = run->journal().size();
    run->key("Return");
    run->key("Down");
    run->key("Return");
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(run->journal().size(), before);  // no instructions, nothing spoken
    auto kept = settingsLines(*run);
    ASSERT_GE(kept.size(), 8u);
    EXPECT_EQ(kept[0], "0\r");
    EXPECT_EQ(kept[4], "98\r");
    Screenshot shot = run->screenshot();       // the main menu with its title
    std::uint32_t title = shot.at(640 + 27, 352);
    EXPECT_EQ(title, 0x0C2A73u) << std::hex << title;
    // A new user speaks in the quick profile, and leaving the options keeps it as the ninth line
    // (the tenth, the built-in engine, after it).
    for (int i = 0; i < 6; ++i) run->key("Down");  // Options
    run->key("Return");
    run->key("Escape");
    std::filesystem::path settings = std::filesystem::path(run->programFolder()) / "pm.ini";
    for (int i = 0; i < 100 && !std::filesystem::exists(settings); ++i) std::this_thread::sleep_for(50ms);
    std::string saved = fileContents(settings);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 10) << saved;
    EXPECT_TRUE(saved.ends_with("\r\n1\r\n0\r\n")) << saved << "quick profile, built-in engine";
}

struct FirstRunWithPracticeFiles : FirstRun {
    bool withPracticeFiles() const override { return true; }
};

// The .ntd files of a folder, by name.
std::vector<std::string> ntdNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".ntd") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FirstRunWithPracticeFiles, ChoosingPolishPutsExactlyThePolishFilesInPlace) {
    std::filesystem::path folder = run->programFolder();
    std::vector<std::string> polish = ntdNames(folder / "practice" / "pl");
    if (polish.empty()) GTEST_SKIP() << "dict-freedict-eng-pol is not installed";
    EXPECT_TRUE(ntdNames(folder).empty());
    keyAndSpeech("Left");
    run->key("Return");
    run->key("Return");  // Polish, from the locale
    std::filesystem::path copies = folder / "practice-copies.txt";  // written when the files are in
    for (auto end = steady_clock::now() + 10s; !std::filesystem::exists(copies) && steady_clock::now() < end;)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(std::filesystem::exists(copies));
    EXPECT_EQ(ntdNames(folder), polish);
}

}  // namespace
