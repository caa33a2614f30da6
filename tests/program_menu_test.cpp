// The whole program under Xvfb with the real voxhost: keys sent as real X key events, the texts
// that reach the speech channel read from the server's journal, the screen read back with xwd.
#include "tests/support/program_run.h"
#include "tests/support/speech_journal.h"

#include "tests/support/colour_near.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <csignal>
#include <thread>
#include <vector>

using namespace std::chrono;
using namespace testing_support;

namespace {

// Blind mode on, voices 0 1 2, Polish, first layout, first font, charset row 15.
constexpr const char* BlindSettings = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* SightedSettings = "0\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";

struct Menu : ::testing::Test {
    std::unique_ptr<ProgramRun> run;
    void start(const char* settings) {
        ProgramOptions options;
        options.settings = settings;
        run = std::make_unique<ProgramRun>(options);
        run->start();
        ASSERT_TRUE(run->waitForSpoken(Greeting, 15s));
    }
    // Sends a key and returns the text spoken for it.
    std::string keyAndSpeech(const std::string& key) {
        std::size_t before = run->journal().size();
        run->key(key);
        auto lines = run->waitForJournal(before + 1, 3s);
        return lines.size() > before ? spokenText(lines.back()) : "(nothing)";
    }
};

TEST_F(Menu, ArrowsSpeakEachEntryAndExitEndsInOrder) {
    start(BlindSettings);
    const std::pair<const char*, const char*> steps[] = {
        {"Up", "Help "},  // stays on Help
        {"Down", "English English "},
        {"Down", "Native language English "},
        {"Down", "Listening to english words "},
        {"Up", "Native language English  "},  // two spaces after Up
        {"Down", "Listening to english words "},
        {"Down", "English native language "},
        {"Down", "Create a new file "},  // 5 is stepped over
        {"Up", "English native language "},
        {"F2", "Current selection. English native language. "},
        {"Down", "Create a new file "},
        {"Down", "Options "},
        {"Down", "Exit "},
        {"Down", "Exit "},  // stays on Exit
    };
    for (const auto& [key, text] : steps) EXPECT_EQ(keyAndSpeech(key), text) << key;
    EXPECT_EQ(keyAndSpeech("F1"),
              "Main menu. Use arrows up and down to select then press enter to procede. Press function two, to read "
              "the curren selection. ");
    run->key("F11");  // ignored everywhere
    std::this_thread::sleep_for(200ms);

    Screenshot shot = run->screenshot();
    int cx = shot.width / 2;
    EXPECT_TRUE(colourNear(shot.at(cx + 25 + 2, 350 + 2), 0x0C2A73)) << std::hex << shot.at(cx + 27, 352);

    auto pressed = steady_clock::now();
    run->key("Return");
    auto code = run->waitForExit(10s);
    double took = duration<double>(steady_clock::now() - pressed).count();
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 1);
    EXPECT_GT(took, 1.0);  // the goodbye sound to its end, then half a second
    EXPECT_EQ(fileContents(run->folder.path / "registry" / "Software" / "voxhost" / "STATUS.sz"), "\xC8");
}

TEST_F(Menu, AHeldArrowKeyFallsSilentWhenItIsReleased) {
    start(BlindSettings);
    std::size_t beforeHold = run->journal().size();
    run->holdKey("Down", 2s);
    // The server notes a request about 110 ms after taking it, later on a loaded machine: what the
    // program asked before the release is in the journal once it has stood still for 300 ms. Keys
    // that went on being answered after the release would keep it moving.
    std::size_t atRelease = run->journal().size();
    auto stillSince = steady_clock::now(), released = stillSince;
    while (steady_clock::now() - stillSince < 300ms && steady_clock::now() - released < 2s) {
        std::this_thread::sleep_for(20ms);
        std::size_t now = run->journal().size();
        if (now != atRelease) stillSince = steady_clock::now();
        atRelease = now;
    }
    EXPECT_LT(steady_clock::now() - released, 2s) << "the menu went on speaking after the release";
    EXPECT_GE(atRelease, beforeHold + 3) << "the key was not repeated while held";
    std::this_thread::sleep_for(2s);
    auto lines = run->journal();
    EXPECT_LE(lines.size(), atRelease + 1) << lines.back();
}

TEST_F(Menu, EscapeEndsOnlyWithBlindModeOff) {
    start(BlindSettings);
    run->key("Escape");
    EXPECT_FALSE(run->waitForExit(1500ms));
    run.reset();
    start(SightedSettings);
    run->key("Escape");
    EXPECT_EQ(run->waitForExit(10s), 1);
}

TEST_F(Menu, ClosingTheWindowShutsDownLikeExit) {
    start(BlindSettings);
    ::kill(run->program, SIGTERM);  // the desktop asks the program to quit
    EXPECT_EQ(run->waitForExit(10s), 1);
    EXPECT_EQ(fileContents(run->folder.path / "registry" / "Software" / "voxhost" / "STATUS.sz"), "\xC8");
}

// A save cut short by a kill leaves its temporary file; the next start removes ours, and only ours.
TEST(Program, StaleTemporaryFilesOfOurSavesGoAtStart) {
    ProgramOptions options;
    options.settings = BlindSettings;
    ProgramRun run(options);
    std::filesystem::path folder = run.programFolder();
    const std::vector<std::string> ours{".pm.ini.Ab12Cd", ".One.edr.x9Y8z7", ".pm-new-QwErTy", ".My test.END.000000"};
    const std::vector<std::string> others{".bashrc.backup", ".notes.txt.abcdef", "my.end.Ab12Cd", ".pm-new-short"};
    for (const auto& name : ours) std::ofstream(folder / name) << "half";
    for (const auto& name : others) std::ofstream(folder / name) << "keep";
    run.start();
    ASSERT_TRUE(run.waitForSpoken(Greeting, 15s));
    for (const auto& name : ours) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const auto& name : others) EXPECT_EQ(fileContents(folder / name), "keep") << name;
}

TEST(Program, MissingEffectsArchiveIsToldAndEndsTheProgram) {
    ProgramOptions options;
    options.settings = BlindSettings;
    ProgramRun run(options);
    std::filesystem::remove(std::filesystem::path(run.programFolder()) / "efc.dat");
    run.start();
    // Spoken with what closes it.
    EXPECT_TRUE(run.waitForSpoken("File open error... efc.dat. Press enter or escape to close this message. ", 15s));
    // The message stands alone: the program's window is never shown.
    std::string visible = runOnDisplay(run.xvfb, {"xdotool", "search", "--onlyvisible", "--name", "^Parlomat"});
    EXPECT_EQ(visible, "");
    // Return closes the message box once it is shown.
    std::optional<int> code;
    for (int attempt = 0; attempt < 10 && !code; ++attempt) {
        run.keyToEveryWindow("Return");
        code = run.waitForExit(1s);
    }
    EXPECT_EQ(code, 1);
}

}  // namespace
