// The whole program under Xvfb: a test kind's browser opened and left with real X key events,
// the file names heard through the real voxhost, the list seen in a screenshot.
#include "tests/support/colour_near.h"
#include "tests/support/program_run.h"
#include "tests/support/speech_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace std::chrono;
using namespace testing_support;

namespace {

constexpr const char* BlindSettings = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";

TEST(ProgramBrowser, OpensAKindsBrowserSpeaksTheNamesAndEscapeReturns) {
    ProgramOptions options;
    options.settings = BlindSettings;
    ProgramRun run(options);
    std::filesystem::path folder = run.programFolder();
    writeFile(folder / "Birds.end", "Birds\r\n1\r\nq\r\na\r\n\r\n\r\n");
    // The lower-case name and upper-case extension are deliberate: this file must be listed, and
    // ahead of Birds, although a plain byte comparison would put the capital B first.
    writeFile(folder / "animals.END", "Animals\r\n1\r\nq\r\na\r\n\r\n\r\n");
    // This one must stay out of the list, which is why F2 below reports 2 files and not 3.
    writeFile(folder / "skipped.ntd", std::string(2, '\0'));
    run.start();
    ASSERT_TRUE(run.waitForSpoken(Greeting, 15s));

    run.key("Down");
    // Each key waits for the speech of the one before, so no key arrives while the program is
    // still changing screens.
    ASSERT_TRUE(run.waitForSpoken("English English ", 3s));
    run.key("Return");
    ASSERT_TRUE(run.waitForSpoken("Open file animals", 3s));
    Screenshot shot = run.screenshot();
    int cyan = 0;
    for (int x = 50; x < 60; ++x) cyan += colourNear(shot.at(x, 75), 0x00FFFF, 30);
    // Ten pixels of the row are sampled and six must be cyan, which leaves room for a few covered
    // by text.
    EXPECT_GT(cyan, 5) << "the first file is highlighted on row 1";

    run.key("Down");
    EXPECT_TRUE(run.waitForSpoken("Birds", 3s));
    run.key("F2");
    EXPECT_TRUE(run.waitForSpoken("Current file Birds, 2 files. ", 3s));
    run.key("Escape");
    EXPECT_TRUE(run.waitForSpoken("Main menu, English English ", 3s));
    run.key("Down");
    EXPECT_TRUE(run.waitForSpoken("Native language English ", 3s)) << "the menu has the keys again";
}

}  // namespace
