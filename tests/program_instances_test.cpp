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

// A second copy, in the same folder or only on the same channel, tells the running one, which
// comes to the front and says so; the second shows nothing, ends at once with code 1 and touches
// neither the channel nor the folder.
TEST(Instances, ASecondCopyInTheFolderOrOnTheChannelTellsTheRunningOneAndEnds) {
    ProgramOptions options;
    options.settings = BlindSettings;
    ProgramRun run(options);
    run.start();
    ASSERT_TRUE(run.waitForSpoken(Greeting, 15s));
    fs::path channel = run.folder.path / "registry" / "Software" / "voxhost";
    ASSERT_TRUE(statusSettles(channel / "STATUS.sz"));
    EXPECT_EQ(fs::status(channel / "parlomat.sock").type(), fs::file_type::socket);
    EXPECT_EQ(fs::status(channel).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    fs::path otherFolder = run.folder.path / "other";
    fs::copy(distFolder(), otherFolder, fs::copy_options::recursive);
    for (const std::string& folder : {run.programFolder(), otherFolder.string()}) {
        SCOPED_TRACE(folder);
        auto names = namesIn(folder);
        std::string ready = entryState(channel / "MAIN_PM.sz");
        std::size_t before = run.journal().size();
        pid_t second = run.startAnother(folder);
        EXPECT_EQ(waitForChild(second, 10s), 1);
        auto lines = run.waitForJournal(before + 1, 5s);
        ASSERT_EQ(lines.size(), before + 1) << "the running copy says it, once, through its own server";
        EXPECT_EQ(lines.back(), "131 0 Parlomat is already running. ");
        EXPECT_EQ(namesIn(folder), names);
        EXPECT_EQ(entryState(channel / "MAIN_PM.sz"), ready);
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
