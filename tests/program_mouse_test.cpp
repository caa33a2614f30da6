// The whole program under Xvfb with the real voxhost, driven by the mouse through xdotool: the
// menu's entries hovered and clicked, an options row chosen by hovering, the options saved and
// left with the right button, the program ended from the menu.
#include "tests/support/program_run.h"
#include "tests/support/speech_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using namespace std::chrono;
using namespace testing_support;

namespace {

constexpr const char* SightedSettings = "0\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";

// Waits until the file's contents differ from `old`.
std::string changedContents(const std::filesystem::path& file, const std::string& old, milliseconds limit) {
    auto end = steady_clock::now() + limit;
    std::string now = fileContents(file);
    while (now == old && steady_clock::now() < end) {
        std::this_thread::sleep_for(50ms);
        now = fileContents(file);
    }
    return now;
}

TEST(ProgramMouse, ClickingThroughTheMenuIntoOptionsAndBack) {
    ProgramOptions options;
    options.settings = SightedSettings;
    ProgramRun run(options);
    run.start();
    ASSERT_TRUE(run.waitForSpoken("Parlomat. Main menu, press enter or function one for help. ", 15s));
    std::filesystem::path settings = std::filesystem::path(run.programFolder()) / "pm.ini";

    run.pointerTo(500, 420);  // Options, in a window 1280 wide
    run.click(1);
    run.pointerTo(200, 165);  // the row of English voice 2
    std::size_t before = run.journal().size();
    run.key("Left");          // from voice 1 to voice 0, spoken in either mode
    auto lines = run.waitForJournal(before + 1, 5s);
    ASSERT_GT(lines.size(), before);
    EXPECT_TRUE(spokenText(lines.back()).starts_with("Voice 2 ")) << lines.back();

    run.click(3);  // saves and goes back to the menu
    EXPECT_EQ(changedContents(settings, SightedSettings, 5s), "0\r\n0\r\n0\r\n2\r\n97\r\n0\r\n0\r\n15\r\n0\r\n0\r\n");

    run.pointerTo(500, 470);  // Exit
    run.click(1);
    auto code = run.waitForExit(10s);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 1);
}

}  // namespace
