// Installing into a home folder of the test's own with the real install.sh, then the real
// uninstaller under Xvfb, driven with real key presses and clicks: what goes, what stays, and
// how it ends.
#include "tests/support/colour_near.h"
#include "tests/support/temp_registry.h"
#include "tests/support/voxhost_process.h"
#include "tests/support/window_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono;
using namespace testing_support;

namespace {

constexpr const char* WindowTitle = "Parlomat - Uninstaller";
constexpr std::uint32_t ProgressGreen = 0x06B025;
constexpr std::uint32_t ButtonFace = 0xD4D0C8, HoveredFace = 0xC8E0FF;  // the button bitmaps' faces

// The pointer over the window's pixel (x, y); what the Uninstall button's face then shows.
std::uint32_t uninstallFaceWithPointerAt(WindowProgram& program, int x, int y) {
    program.movePointer(x, y);
    std::this_thread::sleep_for(150ms);  // a redraw comes with the move, or with the next tick
    return program.screenshot().at(376, 326);
}

// Every file and folder below `root` with its contents (folders: empty), to tell "nothing
// changed" from any change.
std::map<std::string, std::string> treeOf(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string name = fs::relative(entry.path(), root).string();
        if (name.starts_with(".cache")) continue;  // fontconfig's cache of the program's fonts
        tree[name] = entry.is_regular_file() ? fileContents(entry.path()) : "(folder)";
    }
    return tree;
}

void touch(const fs::path& file, const std::string& text = "words") {
    std::ofstream(file) << text;
}

bool waitUntilGone(const fs::path& path, milliseconds limit) {
    auto deadline = steady_clock::now() + limit;
    while (fs::exists(fs::symlink_status(path)) && steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    return !fs::exists(fs::symlink_status(path));
}

// Text drawn where the window tells that the program could not remove itself.
int darkPixelsBelowTheBar(const Screenshot& shot) {
    int dark = 0;
    if (shot.width < 600 || shot.height < 400) return 0;
    for (int y = 300; y < 400; ++y)
        for (int x = 200; x < 600; ++x) dark += colourNear(shot.at(x, y), 0x000000, 60);
    return dark;
}

struct Uninstall : ::testing::Test {
    TempFolder folder;
    fs::path home = folder.path / "home";
    fs::path installed = home / ".local/share/parlomat";
    fs::path group = home / ".local/share/applications/Parlomat";
    fs::path desktopEntry = home / "Desktop/Parlomat.desktop";
    fs::path pathValue = home / ".config/parlomat/registry/Software/Orvandel/Parlomat/Path.sz";
    std::map<std::string, std::optional<std::string>> environment{
        {"HOME", home.string()}, {"XDG_CONFIG_HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt},
        {"XDG_DESKTOP_DIR", std::nullopt}, {"PARLOMAT_REGISTRY", std::nullopt}};
    std::unique_ptr<WindowProgram> uninstaller;

    void SetUp() override { fs::create_directories(home); }

    // The program folder's install.sh with the arguments given; its exit code.
    int install(const std::vector<std::string>& arguments = {}) {
        std::string script = distFolder() + "/install.sh";
        pid_t child = ::fork();
        if (child == 0) {
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            for (const auto& [name, value] : environment)
                value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
            std::vector<char*> argv{script.data()};
            for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(script.c_str(), argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void startUninstaller(const fs::path& program) {
        uninstaller = std::make_unique<WindowProgram>(WindowTitle);
        uninstaller->start(program.string(), installed.string(), environment);
        ASSERT_TRUE(uninstaller->waitForWindow(15s));
    }

    void installAndStart() {
        ASSERT_EQ(install(), 0);
        startUninstaller(installed / "uninstaller");
    }
};

TEST_F(Uninstall, InstallerCopiesTheProgramFolderRecordsItAndCreatesTheEntries) {
    ASSERT_EQ(install(), 0);
    for (const char* name : {"parlomat", "voxhost", "uninstaller", "efc.dat", "parlomat-fonts.conf"})
        EXPECT_EQ(fileContents(installed / name), fileContents(fs::path(distFolder()) / name)) << name;
    EXPECT_FALSE(fs::exists(installed / "install.sh"));
    // Every file and folder of the program folder is there, and the manifest lists each.
    std::string manifest = fileContents(installed / "installed-files.txt");
    fs::path dist = distFolder();
    for (const auto& entry : fs::recursive_directory_iterator(dist)) {
        std::string name = fs::relative(entry.path(), dist).string();
        if (name == "install.sh" || name.starts_with(".")) continue;
        SCOPED_TRACE(name);
        if (entry.is_directory()) {
            EXPECT_TRUE(fs::is_directory(installed / name));
            EXPECT_NE(manifest.find("\n" + name + "/\n"), std::string::npos);
        } else {
            EXPECT_EQ(fileContents(installed / name), fileContents(entry.path()));
            EXPECT_NE(manifest.find("\n" + name + "\n"), std::string::npos);
        }
    }
    EXPECT_TRUE(fs::exists(installed / "docs/about.html"));
    EXPECT_EQ(fileContents(pathValue), installed.string() + '\0');
    for (fs::path key = pathValue.parent_path(); key != home / ".config"; key = key.parent_path()) {
        struct stat st {};
        ASSERT_EQ(::stat(key.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << key;
    }
    for (const fs::path& entry : {desktopEntry, group / "Parlomat.desktop"}) {
        std::string text = fileContents(entry);
        EXPECT_NE(text.find("Exec=\"" + installed.string() + "/parlomat\"\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Path=" + installed.string() + "\n"), std::string::npos) << text;
    }
    std::string text = fileContents(group / "uninstaller.desktop");
    EXPECT_NE(text.find("Exec=\"" + installed.string() + "/uninstaller\"\n"), std::string::npos) << text;
}

// A chosen folder whose name needs quoting in a desktop entry; a second install keeps pm.ini.
TEST_F(Uninstall, InstallerTakesTheChosenFolderAndQuotesItInTheEntries) {
    fs::path chosen = folder.path / "my \"words\" $5 100%";
    ASSERT_EQ(install({chosen.string()}), 0);
    EXPECT_EQ(fileContents(pathValue), chosen.string() + '\0');
    std::string text = fileContents(group / "Parlomat.desktop");
    std::string exec = "Exec=\"" + folder.path.string() + "/my \\\\\"words\\\\\" \\\\$5 100%%/parlomat\"\n";
    EXPECT_NE(text.find(exec), std::string::npos) << text;
    touch(chosen / "pm.ini", "settings");
    ASSERT_EQ(install({chosen.string()}), 0);
    EXPECT_EQ(fileContents(chosen / "pm.ini"), "settings");
    EXPECT_NE(install({"a", "b"}), 0);
}

// What the installer put there goes; the user's files (settings, tests, results, a file among
// the help's pages, old files of a name the fixed list has), the folder and the registry stay.
TEST_F(Uninstall, EnterRemovesWhatWasInstalledAndLeavesUserFilesFolderAndRegistry) {
    ASSERT_EQ(install(), 0);
    const std::vector<std::string> mine{"docs", "docs/thesis.txt", "listen_a.lew", "my_words.edr", "my_words.end",
                                        "pm.ini"};
    for (const std::string& name : mine)
        if (name != "docs") touch(installed / name);
    std::string recorded = fileContents(pathValue);
    startUninstaller(installed / "uninstaller");
    EXPECT_EQ(uninstaller->screenshot().width, 600);
    EXPECT_EQ(uninstaller->screenshot().height, 440);
    uninstaller->key("Return");
    EXPECT_EQ(uninstaller->waitForExit(30s), 0);

    EXPECT_TRUE(waitUntilGone(installed / "uninstaller.sh", 10s));
    std::vector<std::string> left;
    for (const auto& entry : treeOf(installed)) left.push_back(entry.first);
    EXPECT_EQ(left, mine);
    EXPECT_FALSE(fs::exists(group));
    EXPECT_FALSE(fs::exists(desktopEntry));
    EXPECT_TRUE(fs::exists(home / "Desktop"));
    EXPECT_EQ(fileContents(pathValue), recorded);
}

// Installed into the home folder itself: the user's own docs folder and a desktop entry of
// their own in the program group stay, with the group.
TEST_F(Uninstall, InstalledIntoHomeItselfOnlyTheInstalledFilesGo) {
    fs::create_directories(home / "docs");
    touch(home / "docs/thesis.txt");
    fs::create_directories(group);
    touch(group / "mine.desktop");
    auto before = treeOf(home);
    ASSERT_EQ(install({home.string()}), 0);
    installed = home;
    startUninstaller(home / "uninstaller");
    uninstaller->key("Return");
    EXPECT_EQ(uninstaller->waitForExit(30s), 0);
    EXPECT_TRUE(waitUntilGone(home / "uninstaller.sh", 10s));
    // The registry folder and the desktop folder that the installer made stay.
    auto after = treeOf(home);
    for (auto it = after.begin(); it != after.end();)
        it = it->first.starts_with(".config") || it->first.starts_with("Desktop") ? after.erase(it) : ++it;
    EXPECT_EQ(after, before);
}

// A then B: A's uninstaller removes A's files only; B, its settings and its entries stay.
TEST_F(Uninstall, TheFirstOfTwoInstallationsRemovesOnlyItsOwn) {
    fs::path first = folder.path / "first", second = folder.path / "second";
    ASSERT_EQ(install({first.string()}), 0);
    ASSERT_EQ(install({second.string()}), 0);
    touch(second / "pm.ini", "settings");
    auto secondBefore = treeOf(second), groupBefore = treeOf(group);
    installed = first;
    startUninstaller(first / "uninstaller");
    uninstaller->key("Return");
    EXPECT_EQ(uninstaller->waitForExit(30s), 0);
    EXPECT_TRUE(waitUntilGone(first / "uninstaller.sh", 10s));
    EXPECT_TRUE(fs::is_empty(first));
    EXPECT_EQ(treeOf(second), secondBefore);
    EXPECT_EQ(treeOf(group), groupBefore);
    EXPECT_TRUE(fs::exists(desktopEntry));
}

TEST_F(Uninstall, WithoutTheProgramGroupTheRemovalGoesOnWithTheInstalledFiles) {
    ASSERT_EQ(install(), 0);
    fs::remove_all(group);
    fs::remove(desktopEntry);
    startUninstaller(installed / "uninstaller");
    uninstaller->key("space");
    EXPECT_EQ(uninstaller->waitForExit(30s), 0);
    EXPECT_TRUE(waitUntilGone(installed / "uninstaller.sh", 10s));
    EXPECT_TRUE(fs::is_empty(installed));
}

TEST_F(Uninstall, EscapeChangesNothingAndEndsWithOne) {
    ASSERT_EQ(install(), 0);
    touch(installed / "pm.ini");
    auto before = treeOf(home);
    startUninstaller(installed / "uninstaller");
    uninstaller->key("Escape");
    EXPECT_EQ(uninstaller->waitForExit(10s), 1);
    EXPECT_EQ(treeOf(home), before);
}

TEST_F(Uninstall, ClicksOnePixelOutsideTheButtonsDoNothing) {
    installAndStart();
    auto before = treeOf(home);
    const std::pair<int, int> outside[] = {{370, 330}, {465, 330}, {420, 320}, {420, 345},
                                           {480, 330}, {575, 330}, {520, 320}, {520, 345}};
    for (auto [x, y] : outside) {
        uninstaller->click(x, y);
        EXPECT_FALSE(uninstaller->waitForExit(150ms)) << "a click at " << x << "," << y << " ended the program";
    }
    EXPECT_EQ(treeOf(home), before);
    Screenshot shot = uninstaller->screenshot();
    EXPECT_FALSE(colourNear(shot.at(300, 255), ProgressGreen)) << "the removal has started";
    uninstaller->click(574, 344);  // the Cancel zone's last pixel
    EXPECT_EQ(uninstaller->waitForExit(10s), 1);
    EXPECT_EQ(treeOf(home), before);
}

TEST_F(Uninstall, AClickOnTheUninstallZoneRemoves) {
    installAndStart();
    EXPECT_TRUE(colourNear(uninstallFaceWithPointerAt(*uninstaller, 420, 330), HoveredFace));
    EXPECT_TRUE(colourNear(uninstallFaceWithPointerAt(*uninstaller, 465, 330), ButtonFace));
    uninstaller->click(371, 321);  // the Uninstall zone's first pixel
    EXPECT_EQ(uninstaller->waitForExit(30s), 0);
    EXPECT_TRUE(waitUntilGone(installed / "uninstaller.sh", 10s));
    EXPECT_FALSE(fs::exists(installed / "parlomat"));
}

// A copy of the program of another name, in a folder where nothing can be written over its
// script's path: the window says that its file is left, and the next key ends the program.
TEST_F(Uninstall, ProgramThatCannotRemoveItselfSaysSoAndAnyKeyEnds) {
    ASSERT_EQ(install(), 0);
    fs::path elsewhere = folder.path / "elsewhere";
    fs::create_directories(elsewhere / "remove-parlomat.sh");
    fs::copy_file(installed / "uninstaller", elsewhere / "remove-parlomat");
    touch(elsewhere / "parlomat");
    fs::copy_file(installed / "installed-files.txt", elsewhere / "installed-files.txt");
    installed = elsewhere;
    startUninstaller(elsewhere / "remove-parlomat");
    uninstaller->key("space");
    ASSERT_TRUE(waitUntilGone(elsewhere / "parlomat", 15s));
    // The message stands under the progress bar once the removal is done.
    auto deadline = steady_clock::now() + 15s;
    Screenshot shot;
    while (darkPixelsBelowTheBar(shot = uninstaller->screenshot()) < 500 && steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    EXPECT_GE(darkPixelsBelowTheBar(shot), 500) << "no message under the progress bar";
    EXPECT_FALSE(uninstaller->waitForExit(500ms)) << "ended without waiting for the user";
    EXPECT_TRUE(colourNear(shot.at(300, 255), ProgressGreen));
    uninstaller->key("a");
    EXPECT_EQ(uninstaller->waitForExit(10s), 2);
    EXPECT_TRUE(fs::exists(elsewhere / "remove-parlomat"));
}

}  // namespace
