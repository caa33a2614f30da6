// The whole program under Xvfb with the real voxhost: the options changed by real key events and
// saved to pm.ini on Escape.
#include "tests/support/program_run.h"
#include "tests/support/speech_dispatcher.h"
#include "tests/support/speech_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

using namespace std::chrono;
using namespace testing_support;

namespace {

constexpr const char* BlindSettings = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";

TEST(ProgramOptions, ARowChangedByKeysIsSavedOnEscape) {
    ProgramOptions options;
    options.settings = BlindSettings;
    ProgramRun run(options);
    run.start();
    ASSERT_TRUE(run.waitForSpoken("Parlomat. Main menu, press enter or function one for help. ", 15s));
    for (int i = 0; i < 6; ++i) run.key("Down");  // Help .. English native, New test file, Options
    ASSERT_TRUE(run.waitForSpoken("Options ", 5s));
    run.key("Return");
    ASSERT_TRUE(run.waitForSpoken("Options, Blind accessibility ON", 5s));
    // F1 is a plain request: the next key is answered at once, behind nothing.
    run.key("F1");
    ASSERT_TRUE(run.waitForSpoken("Function three switches the speech response, four the engine. ", 15s));
    std::size_t before = run.journal().size();
    EXPECT_TRUE(run.journal().back().starts_with("131 0 Options menu. "));
    run.key("Down");
    auto answered = run.waitForJournal(before + 1, 5s);
    ASSERT_EQ(answered.size(), before + 1);
    EXPECT_TRUE(spokenText(answered.back()).starts_with("English voice 1 "));
    run.key("Down");
    run.key("Left");  // English voice 2: from voice 1 to voice 0
    run.key("F3");
    ASSERT_TRUE(run.waitForSpoken("Speech response quick. ", 5s));
    auto lines = run.journal();
    bool voiceSaid = false;
    for (const auto& line : lines) voiceSaid = voiceSaid || spokenText(line).starts_with("Voice 2 ");
    EXPECT_TRUE(voiceSaid);
    run.key("Escape");
    ASSERT_TRUE(run.waitForSpoken("Main menu, Options. ", 5s));
    EXPECT_EQ(fileContents(std::filesystem::path(run.programFolder()) / "pm.ini"),
              "1\r\n0\r\n0\r\n2\r\n97\r\n0\r\n0\r\n15\r\n1\r\n0\r\n");  // F3: the quick profile
}

// Odd values in pm.ini are brought into range: the program speaks, the options' keys stay within
// their bounds (the sanitizers would stop a signed overflow), and the file changes only when the
// options are saved.
TEST(ProgramOptions, ValuesOutOfRangeAreBroughtIntoRangeAndTheFileKeptUntilSaved) {
    struct Row {
        const char* settings;
        std::vector<std::string> keys;  // on the options screen, from its first row
        const char* saved;
    };
    const Row rows[] = {
        {"1\r\n-1\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n", {"Down", "Left"}, "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n0\r\n0\r\n"},
        {"1\r\n-2147483648\r\n1\r\n-2147483648\r\n97\r\n0\r\n0\r\n15\r\n", {"Down", "Left", "Down", "Down", "Left"},
         "1\r\n0\r\n1\r\n1\r\n97\r\n0\r\n0\r\n15\r\n0\r\n0\r\n"},
        {"1\r\n0\r\n1\r\n2\r\n1000\r\n7\r\n1000\r\n-5\r\n", {}, "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n0\r\n0\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.settings);
        ProgramOptions options;
        options.settings = row.settings;
        options.environment = {{"LANG", "pl_PL.UTF-8"}};
        ProgramRun run(options);
        run.start();
        ASSERT_TRUE(run.waitForSpoken("Parlomat. Main menu, press enter or function one for help. ", 15s));
        for (int i = 0; i < 6; ++i) run.key("Down");
        ASSERT_TRUE(run.waitForSpoken("Options ", 5s));
        run.key("Return");
        ASSERT_TRUE(run.waitForSpoken("Options, Blind accessibility ON", 5s));
        for (const std::string& key : row.keys) run.key(key);
        std::filesystem::path file = std::filesystem::path(run.programFolder()) / "pm.ini";
        EXPECT_EQ(fileContents(file), row.settings);
        run.key("Escape");
        ASSERT_TRUE(run.waitForSpoken("Main menu, Options. ", 5s));
        EXPECT_EQ(fileContents(file), row.saved);
    }
}

// Each key answered by the desktop service: the sound it writes begins after the key. The service
// is quiet first, so that the answer is heard as a stretch of its own.
bool heardAfterKey(ProgramRun& run, const PrivateSpeechDispatcher& service, const std::string& key) {
    if (!service.waitForQuiet(10s)) return false;
    auto pressed = service.written();
    run.key(key);
    return service.waitForSoundAfter(pressed, 5s).has_value();
}

// Whether a line after `from` ends with the text.
bool spokenSince(ProgramRun& run, std::size_t from, const std::string& text, milliseconds limit) {
    auto deadline = steady_clock::now() + limit;
    do {
        auto lines = run.journal();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].ends_with(text)) return true;
        std::this_thread::sleep_for(20ms);
    } while (steady_clock::now() < deadline);
    return false;
}

// The desktop engine by ear, one run: menu moves and a test answered by keys, each heard from a
// Speech Dispatcher of the test's own (the typed letters as the service's own characters); then
// F3 and F4 on the options screen, F4 back to the built-in engine with the slots at 0, 1 and 2,
// saved.
TEST(ProgramOptions, TheDesktopEngineAnswersATestByEarAndF4SwitchesBackToTheBuiltInOne) {
    if (!speechDispatcherInstalled()) GTEST_SKIP() << "Speech Dispatcher is not installed";
    PrivateSpeechDispatcher service;
    ASSERT_GT(service.pid, 0);
    ProgramOptions options;
    options.settings = std::string(BlindSettings) + "1\r\n1\r\n";
    options.environment = {{"SPEECHD_ADDRESS", service.address()}, {"SPEECHD_CMD", "/bin/false"}};
    ProgramRun run(options);
    std::ofstream(run.programFolder() + "/Animals.end", std::ios::binary)
        << "Young animals\r\n1\r\nA young cat\r\nkit\r\n\r\n\r\n";
    auto started = service.written();
    run.start();
    ASSERT_TRUE(run.waitForSpoken("Parlomat. Main menu, press enter or function one for help. ", 30s));
    EXPECT_TRUE(service.waitForSoundAfter(started, 5s).has_value()) << "the greeting came from the desktop service";
    EXPECT_TRUE(heardAfterKey(run, service, "Down")) << "menu move";
    ASSERT_TRUE(run.waitForSpoken("English English ", 5s));
    std::size_t from = run.journal().size();
    EXPECT_TRUE(heardAfterKey(run, service, "Return")) << "the browser";
    ASSERT_TRUE(run.waitForJournal(from + 1, 5s).size() > from);
    from = run.journal().size();
    EXPECT_TRUE(heardAfterKey(run, service, "Return")) << "the run begins";
    ASSERT_TRUE(spokenSince(run, from, "A young cat", 5s));
    for (const char* letter : {"k", "i", "t"}) {
        from = run.journal().size();
        EXPECT_TRUE(heardAfterKey(run, service, letter)) << letter;
        ASSERT_TRUE(spokenSince(run, from, std::string(" ") + letter, 5s));
    }
    from = run.journal().size();
    EXPECT_TRUE(heardAfterKey(run, service, "Return")) << "the answer judged";
    ASSERT_TRUE(spokenSince(run, from, " kit", 5s)) << "the correct answer is spoken";
    EXPECT_TRUE(heardAfterKey(run, service, "Return")) << "the summary";
    ASSERT_TRUE(run.waitForSpoken(" minute. Press any key. ", 10s));
    EXPECT_TRUE(run.waitForSpoken("1Questions. 0Mistakes made.  Test lasted for 0 minute. Press any key. ", 0ms) ||
                run.waitForSpoken("1Questions. 0Mistakes made.  Test lasted for 1 minute. Press any key. ", 0ms));
    from = run.journal().size();
    run.key("space");  // back to the menu
    ASSERT_TRUE(spokenSince(run, from, "Main menu, English English ", 5s));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(heardAfterKey(run, service, "Down")) << "menu move " << i;
    ASSERT_TRUE(run.waitForSpoken("Options ", 5s));
    run.key("Return");
    ASSERT_TRUE(run.waitForSpoken("Options, Blind accessibility ON", 5s));
    EXPECT_TRUE(heardAfterKey(run, service, "F3"));
    ASSERT_TRUE(run.waitForSpoken("Speech response standard. ", 5s));
    run.key("F4");
    ASSERT_TRUE(run.waitForSpoken("Speech engine built in. ", 15s));
    ASSERT_TRUE(service.waitForQuiet(10s)) << "what the desktop service still had to say is over";
    auto pressed = service.written();
    run.key("Down");
    ASSERT_TRUE(run.waitForSpoken("English voice 1 English (America), male", 5s)) << "slot 1 is voice 0 of the built-in list";
    EXPECT_FALSE(service.waitForSoundAfter(pressed, 1s).has_value()) << "the built-in engine speaks now";
    run.key("Escape");
    ASSERT_TRUE(run.waitForSpoken("Main menu, Options. ", 5s));
    EXPECT_EQ(fileContents(std::filesystem::path(run.programFolder()) / "pm.ini"),
              "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n0\r\n0\r\n");
}

}  // namespace
