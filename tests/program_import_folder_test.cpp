// The whole program under Xvfb: word lists put in the folder "import" become test files when a
// browser opens, and the browser says what came through, what was left out and what could not
// be imported, heard through the real voxhost.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace std::chrono;
using namespace testing_support;

namespace {

namespace fs = std::filesystem;

constexpr const char* BlindPolishSettings = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";

TEST(ProgramImportFolder, ListsInTheImportFolderAreImportedWhenABrowserOpensAndTheResultIsSpoken) {
    ProgramOptions options;
    options.settings = BlindPolishSettings;
    ProgramRun run(options);
    fs::path folder = run.programFolder();
    fs::create_directory(folder / "import");
    writeFile(folder / "import" / "zwierzeta.txt",
              "pies - dog\nkot - cat, puss\nkrowa - cow\nmysz - " + std::string(60, 'm') + "\n");
    writeFile(folder / "import" / "rosyjski.txt", "\u0441\u043e\u0431\u0430\u043a\u0430\n\u043a\u043e\u0448\u043a\u0430\n");
    run.start();
    ASSERT_TRUE(run.waitForSpoken(Greeting, 15s));

    run.key("Down");
    ASSERT_TRUE(run.waitForSpoken("English English ", 3s));
    run.key("Return");
    EXPECT_TRUE(run.waitForSpoken("Imported 3 entries of zwierzeta into 1 test file, 1 left out: 1 answer too long to "
                                  "type. rosyjski was not imported: no side of the list reads as English. Open file ",
                                  5s));
    EXPECT_TRUE(fs::exists(folder / "zwierzeta.ntd"));
    EXPECT_TRUE(fs::exists(folder / "import" / "done" / "zwierzeta.txt"));
    EXPECT_FALSE(fs::exists(folder / "import" / "zwierzeta.txt"));
    EXPECT_TRUE(fs::exists(folder / "import" / "rosyjski.txt")) << "a list that cannot be imported stays";

    run.key("Escape");
    ASSERT_TRUE(run.waitForSpoken("Main menu, English English ", 3s));
    run.key("Down");
    ASSERT_TRUE(run.waitForSpoken("Native language English ", 3s));
    run.key("Return");
    EXPECT_TRUE(run.waitForSpoken("Open file zwierzeta", 5s));
    std::vector<std::string> heard = run.journal();
    EXPECT_EQ(heard.back().find("rosyjski"), std::string::npos) << "the reason is said once: " << heard.back();
}

}  // namespace
