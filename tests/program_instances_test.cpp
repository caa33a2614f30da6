// Whole-program runs about where the program lives: a second copy in the same folder or on the
// same speech channel, and a run without HOME.
#include "tests/support/program_run.h"

#include "tests/support/colour_near.h"
#include "tests/support/odd_files.h"
#include "tests/support/voxhost_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>
#include <unistd.h>

using namespace std::chrono;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

constexpr const char* BlindSettings = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* SightedSettings = "0\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The greeting's request answered: the server's "done" and its NUL.
bool statusSettles(const fs::path& status) {
    auto deadline = steady_clock::now() + 5s;
    while (fileContents(status) != std::string("d\0", 2) && steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    return fileContents(status) == std::string("d\0", 2);
}

// The second copy waits on its message box until it is closed (Escape, which the first copy's
// main menu ignores in blind mode), then ends with code 1.
std::optional<int> closeBoxAndWait(ProgramRun& run, pid_t& second) {
    std::optional<int> code;
    for (int attempt = 0; attempt < 10 && !code; ++attempt) {
        run.keyToEveryWindow("Escape");
        code = waitForChild(second, 1s);
    }
    return code;
}

TEST(Instances, ASecondCopyInTheFolderOrOnTheChannelTellsAndEndsTouchingNothing) {
    ProgramOptions options;
    options.settings = BlindSettings;
    ProgramRun run(options);
    run.start();
    ASSERT_TRUE(run.waitForSpoken(Greeting, 15s));
    fs::path channel = run.folder.path / "registry" / "Software" / "voxhost";
    ASSERT_TRUE(statusSettles(channel / "STATUS.sz"));
    fs::path otherFolder = run.folder.path / "other";
    fs::copy(distFolder(), otherFolder, fs::copy_options::recursive);
    for (const std::string& folder : {run.programFolder(), otherFolder.string()}) {
        SCOPED_TRACE(folder);
        std::string status = entryState(channel / "STATUS.sz"), ready = entryState(channel / "MAIN_PM.sz");
        auto names = namesIn(folder);
        auto journal = run.journal();
        pid_t second = run.startAnother(folder);
        auto early = waitForChild(second, 1500ms);
        EXPECT_FALSE(early) << "it should wait on its message box, but ended with " << early.value_or(0);
        EXPECT_EQ(closeBoxAndWait(run, second), 1);
        EXPECT_EQ(entryState(channel / "STATUS.sz"), status);
        EXPECT_EQ(entryState(channel / "MAIN_PM.sz"), ready);
        EXPECT_EQ(namesIn(folder), names);
        EXPECT_EQ(run.journal(), journal) << "the second copy must not speak through the first one's server";
    }
    // The first copy goes on answering.
    std::size_t before = run.journal().size();
    run.key("Down");
    EXPECT_GT(run.waitForJournal(before + 1, 3s).size(), before);
}

// The lock dies with its holder: after a crash the program starts as usual.
TEST(Instances, AfterACrashTheNextCopyStarts) {
    ProgramOptions options;
    options.settings = BlindSettings;
    ProgramRun run(options);
    run.start();
    ASSERT_TRUE(run.waitForSpoken(Greeting, 15s));
    ::kill(run.program, SIGKILL);
    EXPECT_EQ(run.waitForExit(5s), -1);
    std::size_t before = run.journal().size();
    run.start();
    EXPECT_GT(run.waitForJournal(before + 1, 15s).size(), before);
    EXPECT_TRUE(run.waitForSpoken(Greeting, 1s));
}

// Without HOME the registry root comes from the password database, never the program folder.
// As root the program runs as nobody, whose home does not exist: the root cannot be made, which
// is found at once, and the program goes on without speech and says so on the screen.
TEST(Instances, WithoutHomeNothingIsMadeInTheProgramFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "would make the registry in this user's own home";
    ProgramOptions options;
    options.settings = SightedSettings;
    options.withoutHome = true;
    ProgramRun run(options);
    auto names = namesIn(run.programFolder());
    run.start();
    // The notice, in red, near the bottom-right corner, well before a wait for the server would end.
    auto deadline = steady_clock::now() + 5s;
    int red = 0;
    while (red < 50 && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(200ms);
        Screenshot shot = run.screenshot();
        red = 0;
        for (int y = shot.height - 40; y < shot.height - 10; ++y)
            for (int x = shot.width / 2; x < shot.width; ++x) red += colourNear(shot.at(x, y), 0xFF0000, 60);
    }
    EXPECT_GE(red, 50);
    EXPECT_EQ(namesIn(run.programFolder()), names);
    run.key("Escape");
    EXPECT_EQ(run.waitForExit(10s), 1);
    EXPECT_EQ(namesIn(run.programFolder()), names);
}

}  // namespace
