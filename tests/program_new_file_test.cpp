// The whole program under Xvfb: a blind user creates one test file of each kind by ear with real
// key events, the native question typed in the native keyboard layout, and then runs one of them.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using namespace std::chrono;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Blind mode on, voices 0 1 2, Russian (row 105) with its first layout "00000419", first font,
// the Russian character set (row 16, code 204), the quick speech profile.
constexpr const char* RussianSettings = "1\r\n0\r\n1\r\n2\r\n105\r\n0\r\n0\r\n16\r\n1\r\n";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";

struct ProgramNewFile : ::testing::Test {
    std::unique_ptr<ProgramRun> run;
    std::size_t heard = 0;  // journal lines already matched
    void start() {
        ProgramOptions options;
        options.settings = RussianSettings;
        run = std::make_unique<ProgramRun>(options);
        run->start();
        ASSERT_TRUE(hear(Greeting, 15s));
    }
    // A line after the last one heard that ends with the text.
    bool hear(const std::string& text, milliseconds limit = 10s) {
        auto deadline = steady_clock::now() + limit;
        do {
            auto lines = run->journal();
            for (std::size_t i = heard; i < lines.size(); ++i)
                if (lines[i].ends_with(text)) {
                    heard = i + 1;
                    return true;
                }
            std::this_thread::sleep_for(50ms);
        } while (steady_clock::now() < deadline);
        return false;
    }
    // Letters and digits as the keys of a US keyboard.
    void type(const std::string& text) {
        for (char c : text) run->key(std::string(1, c));
    }
    void keyThenHear(const std::string& key, const std::string& spoken) {
        run->key(key);
        ASSERT_TRUE(hear(spoken)) << key << " -> " << spoken;
    }
    fs::path inFolder(const std::string& name) const { return fs::path(run->programFolder()) / name; }
    // From the menu's "New test file:" entry: the kind, the name, the description.
    void startFile(const std::string& greeting, int downs, const std::string& name, const std::string& namePrompt) {
        keyThenHear("Return", greeting);
        for (int i = 0; i < downs; ++i) run->key("Down");
        keyThenHear("Return", namePrompt);
        type(name);
        keyThenHear("Return", "Please enter description. ");
    }
};

constexpr const char* EnglishKind = "a New file, english english ";

TEST_F(ProgramNewFile, OneFileOfEachKindIsCreatedByEar) {
    start();
    for (int i = 0; i < 5; ++i) run->key("Down");
    ASSERT_TRUE(hear("Create a new file "));

    startFile(EnglishKind, 0, "quiz", "Enter name for english english file. ");
    type("pets");
    keyThenHear("Return", "description pets. Enter first question. ");
    type("cat");
    keyThenHear("Return", ". record 1enter first answer.  ");
    type("kot");
    keyThenHear("Return", ". record 1enter second answer. ");
    keyThenHear("Return", ". record 1enter third answer.  ");
    keyThenHear("Return", ". record 2enter question.  ");
    keyThenHear("Escape", "saving file quiz.end , main menu, create a new file ");
    EXPECT_EQ(fileContents(inFolder("quiz.end")), "pets\r\n1\r\ncat\r\nkot\r\n\r\n\r\n");

    startFile(EnglishKind, 1, "rus", "Enter name for Russian english file. ");
    type("d");
    keyThenHear("Return", "description d. Enter first question. ");
    run->key("a");  // the Russian layout types "ф" on the key of A
    ASSERT_TRUE(hear("\xD1\x84"));
    run->key("s");  // and "ы" on the key of S
    ASSERT_TRUE(hear("\xD1\x8B"));
    keyThenHear("Return", "record 1enter first answer.  ");
    type("fy");  // the answers are English again
    keyThenHear("Escape", "saving file rus.ntd , main menu, create a new file ");
    std::string expected;
    auto unit = [&expected](int u) { expected += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)}; };
    for (int u : {1, int('d')}) unit(u);
    for (int i = 0; i < 98; ++i) unit(0);
    for (int u : {204, 1, 105, 0, 2, 0x0444, 0x044B}) unit(u);
    for (int i = 0; i < 8; ++i) unit(0);
    for (int u : {2, int('f'), int('y'), 0, 0, 0}) unit(u);
    EXPECT_EQ(fileContents(inFolder("rus.ntd")), expected);

    startFile("a new file, Russian language  english. ", 1, "hear", "Enter name for listening english words file. ");
    type("w");
    keyThenHear("Return", "description w. Enter first word. ");
    type("dog");
    keyThenHear("Return", "Record 2");
    keyThenHear("Escape", "saving file hear.lew , main menu, create a new file ");
    EXPECT_EQ(fileContents(inFolder("hear.lew")), "w\r\n1\r\ndog\r\n");
}

// What was typed is kept: Escape saves the record on screen, and an answer field starts empty
// whatever the description or the last field held.
TEST_F(ProgramNewFile, EditorsKeepWhatWasTyped) {
    start();
    for (int i = 0; i < 5; ++i) run->key("Down");
    ASSERT_TRUE(hear("Create a new file "));
    startFile(EnglishKind, 0, "lost", "Enter name for english english file. ");
    type("desc");
    keyThenHear("Return", "description desc. Enter first question. ");
    type("lost");
    ASSERT_TRUE(hear("t"));
    keyThenHear("Escape", "saving file lost.end , main menu, create a new file ");
    EXPECT_EQ(fileContents(inFolder("lost.end")), "desc\r\n1\r\nlost\r\n\r\n\r\n\r\n");

    startFile(EnglishKind, 1, "dom", "Enter name for Russian english file. ");
    type("desc");
    keyThenHear("Return", "description desc. Enter first question. ");
    run->key("a");
    ASSERT_TRUE(hear("\xD1\x84"));
    keyThenHear("Return", "record 1enter first answer.  ");
    type("house");
    keyThenHear("Return", "record 1enter second answer. ");
    type("home");
    keyThenHear("Return", "record 1enter third answer.  ");
    keyThenHear("Prior", "Description desc");
    keyThenHear("Next", "record 1");
    keyThenHear("Return", "record 1enter first answer.  ");
    type("x");
    ASSERT_TRUE(hear("x"));
    keyThenHear("Escape", "saving file dom.ntd , main menu, create a new file ");
    std::string saved = fileContents(inFolder("dom.ntd"));
    auto unitsOf = [](const std::string& text) {
        std::string units;
        for (char c : text) units += {c, '\0'};
        return units;
    };
    EXPECT_NE(saved.find(unitsOf("\x01x")), std::string::npos);
    EXPECT_EQ(saved.find(unitsOf("descx")), std::string::npos);
    EXPECT_NE(saved.find(unitsOf("\x04home")), std::string::npos);
}

TEST_F(ProgramNewFile, ACreatedFileRunsAsATest) {
    start();
    for (int i = 0; i < 5; ++i) run->key("Down");
    startFile(EnglishKind, 0, "quiz", "Enter name for english english file. ");
    type("pets");
    run->key("Return");
    type("cat");
    run->key("Return");
    type("kot");
    for (int i = 0; i < 3; ++i) run->key("Return");
    keyThenHear("Escape", "saving file quiz.end , main menu, create a new file ");
    for (int i = 0; i < 5; ++i) run->key("Up");
    keyThenHear("Down", "English English ");
    run->key("Return");  // the browser, on the one ".end" file
    ASSERT_TRUE(hear("Open file quiz"));
    run->key("Return");  // the run asks the one question
    ASSERT_TRUE(hear("cat"));
    type("kot");
    run->key("Return");
    run->key("Return");
    auto deadline = steady_clock::now() + 10s;
    while (!fs::exists(inFolder("quiz.edr")) && steady_clock::now() < deadline) std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(fs::exists(inFolder("quiz.edr"))) << "the run ended with its results beside the file";
}

}  // namespace
