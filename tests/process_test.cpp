// Starting other programs: by name through PATH, detached, without a shell.
#include "platform/process.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_registry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

void writeScript(const fs::path& file, const std::string& body, fs::perms perms) {
    // The temporary stream closes the file at the end of this statement. Linux refuses to execute
    // a file that is still open for writing, so the stream must not live longer.
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(file, perms);
}

TEST(FindProgram, TakesTheFirstExecutableFileOnThePath) {
    testing_support::TempFolder folder;
    // Each folder holds something called tool: a file without execute permission, a directory, and
    // a real program. The directory comes before the program because directories normally carry
    // execute bits too, so a check of permissions alone would stop there.
    fs::path notExecutable = folder.path / "a", aFolder = folder.path / "b", executable = folder.path / "c";
    fs::create_directories(notExecutable);
    fs::create_directories(aFolder / "tool");
    fs::create_directories(executable);
    writeScript(notExecutable / "tool", "exit 0", fs::perms::owner_read | fs::perms::owner_write);
    writeScript(executable / "tool", "exit 0", fs::perms::owner_all);
    testing_support::ScopedEnvironment path(
        {{"PATH", notExecutable.string() + ":" + aFolder.string() + ":" + executable.string()}});
    EXPECT_EQ(process::findProgram("tool"), (executable / "tool").string());
    EXPECT_EQ(process::findProgram("no-such-tool"), "");
    EXPECT_EQ(process::findProgram("./local/tool"), "./local/tool");  // a path is taken as it is
}

TEST(StartDetached, TheProgramFoundRunsWithItsArguments) {
    testing_support::TempFolder folder;
    writeScript(folder.path / "marker", "echo \"$1\" > \"$2\"", fs::perms::owner_all);
    // PATH holds nothing but this folder. The script still runs, since its first line names the
    // shell by full path and echo is built into it.
    testing_support::ScopedEnvironment path({{"PATH", folder.path.string()}});
    fs::path written = folder.path / "written.txt";
    ASSERT_TRUE(process::startDetached(process::findProgram("marker"), {"https://example.org/", written.string()}));
    // The script runs on its own after startDetached returns, so the file is polled, for 200
    // rounds of 10 ms or about two seconds at most.
    for (int i = 0; i < 200 && testing_support::fileContents(written).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(testing_support::fileContents(written), "https://example.org/\n");
    EXPECT_FALSE(process::startDetached((folder.path / "missing").string()));
}

}  // namespace
