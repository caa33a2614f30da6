// The built Debian package (.ci/package) unpacked into a throwaway root: its programs answer
// --help and --version, and /usr/bin/parlomat makes the user's own program folder under a
// private HOME, starts Parlomat there under Xvfb, reuses the folder, and keeps the user's files
// when a newer build is unpacked over an older one.
#include "tests/support/program_run.h"
#include "tests/support/voxhost_process.h"
#include "uninstaller/package_owner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;
using namespace std::chrono;
using namespace testing_support;

namespace {

constexpr const char* BlindSettings = "1\r\n0\r\n1\r\n2\r\n97\r\n0\r\n0\r\n15\r\n";
constexpr const char* Greeting = "Parlomat. Main menu, press enter or function one for help. ";

// The newest parlomat_*.deb that .ci/package left; empty when none was built.
fs::path builtPackage() {
    fs::path newest;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(PARLOMAT_PACKAGE_FOLDER, error)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with("parlomat_") || !name.ends_with(".deb")) continue;
        if (newest.empty() || fs::last_write_time(entry.path()) > fs::last_write_time(newest)) newest = entry.path();
    }
    return newest;
}

// "0.1.0" of "parlomat_0.1.0_amd64.deb".
std::string versionOf(const fs::path& package) {
    std::string name = package.filename().string();
    std::size_t from = name.find('_') + 1;
    return name.substr(from, name.find('_', from) - from);
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

struct Package : ::testing::Test {
    fs::path package = builtPackage();
    std::unique_ptr<ProgramRun> run;
    fs::path root, home, userFolder;

    void SetUp() override {
        if (package.empty()) GTEST_SKIP() << "no package in " << PARLOMAT_PACKAGE_FOLDER << ": run .ci/package first";
        ProgramOptions options;
        run = std::make_unique<ProgramRun>(options);
        root = run->folder.path / "root";
        home = run->folder.path / "home";
        userFolder = home / ".local/share/parlomat";
        fs::create_directories(home);
        run->environment = {{"HOME", home.string()}, {"XDG_DATA_HOME", ""}};
        unpack();
    }
    // The shell's output and exit status of a command, on the run's display.
    std::string shell(const std::string& command) {
        return runOnDisplay(run->xvfb, {"sh", "-c", command + " 2>&1; echo \"exit $?\""});
    }
    void unpack() {
        ASSERT_EQ(shell("dpkg-deb -x '" + package.string() + "' '" + root.string() + "'"), "exit 0\n");
    }
    // Starts /usr/bin/parlomat of the root, waits for its first line, and ends it.
    void startAndEnd(const std::string& spoken) {
        fs::remove(run->folder.path / "journal.txt");
        pid_t pid = run->startAnother((root / "usr/bin").string());
        EXPECT_TRUE(run->waitForSpoken(spoken, 30s)) << "not spoken: " << spoken;
        ::kill(pid, SIGKILL);
        waitForChild(pid, 5s);
    }
};

// Without a built package too: the marker beside the program's real file names its package.
TEST(PackageOwner, TheMarkerBesideTheProgramNamesThePackage) {
    TempFolder folder;
    std::string program = (folder.path / "uninstaller").string();
    EXPECT_EQ(uninstaller::owningPackage(program), std::nullopt);
    EXPECT_EQ(uninstaller::owningPackage(""), std::nullopt);
    for (auto [marker, package] : std::vector<std::pair<std::string, std::string>>{
             {"parlomat\n", "parlomat"}, {"parlomat-beta", "parlomat-beta"}, {"", "parlomat"}}) {
        writeAll(folder.path / uninstaller::PackageMarkerName, marker);
        EXPECT_EQ(uninstaller::owningPackage(program), package) << marker;
    }
    EXPECT_NE(uninstaller::packagedNotice("parlomat-beta").find("sudo apt remove parlomat-beta"), std::string::npos);
}

TEST_F(Package, EveryProgramAnswersHelpAndVersion) {
    std::string version = versionOf(package);
    for (std::string program : {"parlomat", "voxhost", "uninstaller", "parlomat-import", "parlomat-progress"}) {
        std::string path = (root / "usr/lib/parlomat" / program).string();
        EXPECT_EQ(shell(path + " --version"), program + " " + version + "\nexit 0\n");
        std::string help = shell(path + " --help");
        EXPECT_TRUE(help.starts_with("Usage: " + program) || help.starts_with("usage: " + program)) << help;
        EXPECT_TRUE(help.ends_with("exit 0\n")) << help;
    }
    EXPECT_EQ(shell((root / "usr/bin/parlomat").string() + " --version"), "parlomat " + version + "\nexit 0\n");
    EXPECT_TRUE(shell((root / "usr/bin/parlomat").string() + " --help").starts_with("Usage: parlomat"));
    EXPECT_TRUE(shell((root / "usr/bin/parlomat").string() + " --bogus").ends_with("exit 2\n"));
    EXPECT_EQ(shell((root / "usr/bin/parlomat-import").string() + " --version"), "parlomat-import " + version + "\nexit 0\n");
    EXPECT_EQ(shell((root / "usr/bin/parlomat-progress").string() + " --version"), "parlomat-progress " + version + "\nexit 0\n");
}

TEST_F(Package, TheUsersFolderIsMadeReusedAndKeptOverAnUpgrade) {
    // An older build: without one of today's practice files, with another help page.
    fs::path shared = root / "usr/share/parlomat";
    ASSERT_TRUE(fs::remove(shared / "irregular_verbs2.end"));
    writeAll(shared / "docs/about.html", "older");
    // A copy that an installation with install.sh into the same folder left.
    fs::create_directories(userFolder);
    writeAll(userFolder / "voxhost", "an older copy");

    startAndEnd("Blind accessible mode? Press the left arrow for off, the right arrow for on, then press enter. ");
    EXPECT_EQ(fs::read_symlink(userFolder / "parlomat"), root / "usr/lib/parlomat/parlomat");
    EXPECT_EQ(fs::read_symlink(userFolder / "voxhost"), root / "usr/lib/parlomat/voxhost");
    EXPECT_EQ(fs::read_symlink(userFolder / "efc.dat"), shared / "efc.dat");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(userFolder / "en_dic_ab.end")));
    EXPECT_EQ(readAll(userFolder / "en_dic_ab.end"), readAll(shared / "en_dic_ab.end"));
    EXPECT_FALSE(fs::exists(userFolder / "irregular_verbs2.end"));
    EXPECT_EQ(readAll(userFolder / "docs/about.html"), "older");

    // The packaged uninstaller removes nothing and names the package.
    std::string uninstall = shell("cd '" + userFolder.string() + "' && SDL_VIDEODRIVER=dummy timeout 20 ./uninstaller");
    EXPECT_NE(uninstall.find("sudo apt remove parlomat"), std::string::npos) << uninstall;
    EXPECT_TRUE(uninstall.ends_with("exit 1\n")) << uninstall;
    EXPECT_TRUE(fs::exists(userFolder / "parlomat"));

    // The user's own choices, a test file of their own, a changed one and a deleted one.
    writeAll(userFolder / "pm.ini", BlindSettings);
    writeAll(userFolder / "mine.lew", "My words\r\n1\r\nword\r\n");
    writeAll(userFolder / "en_dic_bc.end", "changed");
    fs::remove(userFolder / "irregular_verbs1.end");
    startAndEnd(Greeting);  // the folder is reused: pm.ini read, no first run

    unpack();  // the newer build over the older one
    startAndEnd(Greeting);
    EXPECT_EQ(readAll(userFolder / "pm.ini"), BlindSettings);
    EXPECT_EQ(readAll(userFolder / "mine.lew"), "My words\r\n1\r\nword\r\n");
    EXPECT_EQ(readAll(userFolder / "en_dic_bc.end"), "changed");
    EXPECT_FALSE(fs::exists(userFolder / "irregular_verbs1.end"));
    EXPECT_EQ(readAll(userFolder / "irregular_verbs2.end"), readAll(shared / "irregular_verbs2.end"));
    EXPECT_EQ(readAll(userFolder / "docs/about.html"), readAll(shared / "docs/about.html"));
    EXPECT_NE(readAll(userFolder / "docs/about.html"), "older");
}

}  // namespace
