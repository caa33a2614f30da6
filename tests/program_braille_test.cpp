// The braille line of the whole program under Xvfb, read at a display that the test plays through
// BRLTTY's Virtual driver: the menu, a test with a long question read by panning, a wrong answer
// reviewed by routing keys.
#include "tests/support/private_brltty.h"
#include "tests/support/program_run.h"
#include "tests/support/speech_journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

using namespace std::chrono;
using namespace testing_support;

namespace {

constexpr const char* BlindSettings = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";
constexpr const char* LongQuestion = "The young of a dog, which is a very loyal animal";  // 48 characters

std::string cellsOf(const std::string& text) {
    return text + std::string(40 - text.size(), ' ');
}

// Waits until the display shows exactly `text` with the cursor at `cursor`.
::testing::AssertionResult showsLine(const PrivateBrltty& brltty, const std::string& text, int cursor) {
    bool shown = brltty.waitFor(
        [&](const BrailleCells& cells) { return cells.text == cellsOf(text) && cells.cursor() == cursor; }, 5s);
    if (shown) return ::testing::AssertionSuccess();
    BrailleCells cells = brltty.shown();
    return ::testing::AssertionFailure() << "shows \"" << cells.text << "\" with the cursor at " << cells.cursor()
                                         << ", not \"" << text << "\" at " << cursor;
}

// Waits until a request after line `from` says `text`, or (with `part`) something containing it.
bool spokenSince(ProgramRun& run, std::size_t from, const std::string& text, bool part = false) {
    auto deadline = steady_clock::now() + 5s;
    while (steady_clock::now() < deadline) {
        auto lines = run.journal();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (part ? spokenText(lines[i]).find(text) != std::string::npos : spokenText(lines[i]) == text) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

bool spokenContaining(ProgramRun& run, std::size_t from, const std::string& text) {
    return spokenSince(run, from, text, true);
}

class ProgramBraille : public ::testing::Test {
protected:
    void SetUp() override {
        if (!brlttyInstalled()) GTEST_SKIP() << "BRLTTY is not installed";
        ASSERT_TRUE(brltty.running());
    }
    void start(ProgramRun& run) {
        run.start();
        ASSERT_TRUE(run.waitForSpoken(Greeting, 15s));
        brltty.focusWindow(parlomatWindow(run.xvfb));
    }
    ProgramOptions options() const {
        ProgramOptions options;
        options.settings = BlindSettings;
        options.environment = brltty.environment();
        return options;
    }
    PrivateBrltty brltty{40};
};

TEST_F(ProgramBraille, MenuTestPanningAndTheReviewByRoutingKeys) {
    ProgramRun run(options());
    std::ofstream(run.programFolder() + "/Animals.end", std::ios::binary)
        << "Young animals\r\n1\r\n" << LongQuestion << "\r\npup\r\n\r\n\r\n";
    start(run);
    EXPECT_TRUE(showsLine(brltty, "Help", -1));
    run.key("Down");
    EXPECT_TRUE(showsLine(brltty, "English definitions - English", -1)) << "the highlighted entry follows the key";

    run.key("Return");
    ASSERT_TRUE(spokenContaining(run, 0, "Animals")) << "the browser names the file";
    run.key("Return");
    // The question is longer than the display: the part with the typing position comes first.
    EXPECT_TRUE(showsLine(brltty, "l animal", 9));
    brltty.press("FWINLT");
    EXPECT_TRUE(showsLine(brltty, std::string(LongQuestion).substr(0, 40), -1)) << "panned to the start";
    brltty.press("FWINLT");
    EXPECT_TRUE(showsLine(brltty, std::string(LongQuestion).substr(0, 40), -1)) << "nothing before the start";
    brltty.press("FWINRT");
    EXPECT_TRUE(showsLine(brltty, "l animal", 9));
    for (const char* letter : {"p", "o", "p"}) run.key(letter);
    EXPECT_TRUE(showsLine(brltty, "l animal pop", 12)) << "the answer with the cursor after it";

    run.key("Return");
    EXPECT_TRUE(showsLine(brltty, "Mistake pup", -1)) << "the verdict and the correct answer";
    std::size_t from = run.journal().size();
    brltty.route(9);  // the u of the correct answer
    EXPECT_TRUE(showsLine(brltty, "pup", 1)) << "the review of the correct answer at its second letter";
    EXPECT_TRUE(spokenSince(run, from, "u"));
    run.key("Up");  // to the entered answer, as the arrow keys review it
    EXPECT_TRUE(showsLine(brltty, "pop", 0));
    from = run.journal().size();
    brltty.route(1);
    EXPECT_TRUE(showsLine(brltty, "pop", 1));
    EXPECT_TRUE(spokenSince(run, from, "o"));
    brltty.route(7);  // past the answer's end: nothing moves
    run.key("Right");
    EXPECT_TRUE(showsLine(brltty, "pop", 2)) << "the arrow keys go on from where routing left the cursor";
}

// An editor's field: its name and its entry with the cursor after it; routing keys do nothing
// there, since the entry only appends.
TEST_F(ProgramBraille, TheEditorsFieldWithItsCursor) {
    ProgramRun run(options());
    start(run);
    for (int i = 0; i < 5; ++i) run.key("Down");
    ASSERT_TRUE(showsLine(brltty, "New test file:", -1));
    run.key("Return");
    EXPECT_TRUE(showsLine(brltty, "Create a new english english test file.", -1)) << "the kind chooser";
    run.key("Return");
    EXPECT_TRUE(showsLine(brltty, "Enter filename:", 16));
    for (const char* letter : {"q", "u", "i", "z"}) run.key(letter);
    EXPECT_TRUE(showsLine(brltty, "Enter filename: quiz", 20));
    run.key("Return");
    EXPECT_TRUE(showsLine(brltty, "Please enter description:", 26));
    for (const char* letter : {"p", "e", "t", "s"}) run.key(letter);
    EXPECT_TRUE(showsLine(brltty, "Please enter description: pets", 30));
    run.key("Return");
    for (const char* letter : {"c", "a", "t"}) run.key(letter);
    EXPECT_TRUE(showsLine(brltty, "Question: cat", 13));
    brltty.route(10);
    run.key("s");
    EXPECT_TRUE(showsLine(brltty, "Question: cats", 14)) << "the routing key moved nothing";
    run.key("Return");
    EXPECT_TRUE(showsLine(brltty, "Answer1:", 9)) << "the next field";
}

}  // namespace
