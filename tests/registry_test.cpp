/*
 * Tests the registry kept as a folder tree: a key is a folder below the root, and a value is a
 * file in it, ending in .sz for strings and .bin for binary data. The root is looked up from the
 * environment, so tests redirect it by setting variables, and most hold a TempRegistry while they
 * work. They then open a key, write and read through it, and often look at or tamper with the
 * files directly to check what the calls left on disk or make of damaged entries.
 */
#include "platform/registry.h"
#include "tests/support/odd_files.h"
#include "tests/support/temp_registry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing_support::TempRegistry;
namespace fs = std::filesystem;

// The order of precedence is PARLOMAT_REGISTRY, taken as it stands, then XDG_CONFIG_HOME, then
// HOME with .config added. Each step unsets the stronger variable so that the next one shows.
TEST(Registry, RootComesFromEnvironmentOrXdg) {
    ::setenv("PARLOMAT_REGISTRY", "/tmp/somewhere", 1);
    EXPECT_EQ(registry::rootFolder(), fs::path("/tmp/somewhere"));
    ::unsetenv("PARLOMAT_REGISTRY");
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(registry::rootFolder(), fs::path("/tmp/xdg/parlomat/registry"));
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(registry::rootFolder(), fs::path("/home/someone/.config/parlomat/registry"));
}

// Without HOME, or with a HOME that is no absolute path, the root is under the password
// database's home of this user, never under the current folder.
TEST(Registry, WithoutHomeTheRootComesFromThePasswordDatabase) {
    ::unsetenv("PARLOMAT_REGISTRY");
    ::unsetenv("XDG_CONFIG_HOME");
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_TRUE(user);
    fs::path expected = fs::path(user->pw_dir) / ".config" / "parlomat" / "registry";
    // The cast gives the list one element type; nullptr beside string literals would not compile.
    // Null stands for HOME being unset, which is a different case from its being empty.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        if (home) ::setenv("HOME", home, 1);
        else ::unsetenv("HOME");
        EXPECT_EQ(registry::rootFolder(), expected) << (home ? home : "no HOME");
    }
    ::setenv("HOME", user->pw_dir, 1);
}

// A root that is a regular file, or lies below one, is found unwritable at once.
TEST(Registry, RootThatCannotBeMadeIsFoundAtOnce) {
    TempRegistry reg;
    EXPECT_TRUE(registry::rootWritable());
    EXPECT_TRUE(fs::is_directory(registry::rootFolder()));
    EXPECT_TRUE(fs::is_empty(registry::rootFolder())) << "the probe is removed";
    fs::path file = reg.folder.path / "file";
    std::ofstream(file) << "x";
    // The first root exists but is no folder; the second cannot be created, since a regular file
    // has no entries below it. The variable goes back to the temporary folder after the loop.
    for (const fs::path& root : {file, file / "below"}) {
        ::setenv("PARLOMAT_REGISTRY", root.c_str(), 1);
        EXPECT_FALSE(registry::rootWritable()) << root;
    }
    ::setenv("PARLOMAT_REGISTRY", reg.folder.path.c_str(), 1);
}

// Each odd value file reads as absent at once (an empty file as the empty value), and a link is
// refused even to a regular file: values are files of the registry's own.
class OddValue : public ::testing::TestWithParam<testing_support::OddFile> {};

TEST_P(OddValue, ReadsAsAbsentAtOnceAndIsLeftAsItWas) {
    using namespace std::chrono_literals;
    TempRegistry reg;
    auto key = registry::openKey("\\Software\\voxhost", true);
    ASSERT_TRUE(key);
    // Lets others pass through, but not list, each folder from the key up to the temporary one. A
    // path can be followed only if every folder on the way may be searched, so one closed folder
    // would hide the value file itself from a reader who is not the owner. The walk stops before
    // the temporary folder's parent, whose mode is not the test's to change.
    for (fs::path folder = key->folder; folder != reg.folder.path.parent_path(); folder = folder.parent_path())
        fs::permissions(folder, fs::perms::owner_all | fs::perms::others_exec);
    fs::path file = key->folder / "TEXT.sz";
    testing_support::makeOddFile(file, GetParam(), 257);  // 255 characters and a NUL at most
    std::string before = testing_support::entryState(file);
    // Empty is the one kind that still yields a value: an empty string, as opposed to no value at
    // all.
    bool empty = GetParam() == testing_support::OddFile::Empty;
    EXPECT_TRUE(testing_support::answersWithin(1s, [&] {
        auto value = registry::readString(*key, "TEXT");
        return empty ? value == std::string() : !value.has_value();
    }, GetParam() == testing_support::OddFile::Unreadable));
    // Reading must not repair, replace or remove what it refuses.
    EXPECT_EQ(testing_support::entryState(file), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, OddValue, ::testing::ValuesIn(testing_support::AllOddFiles),
                         [](const auto& info) { return testing_support::oddFileName(info.param); });

// The channel's values are never larger than the channel allows; a larger one is damaged.
TEST(Registry, ChannelValuesLargerThanTheChannelAllowsReadAsAbsent) {
    TempRegistry reg;
    auto key = registry::openKey("\\Software\\voxhost", true);
    struct Case {
        const char* name;
        std::size_t largest;
    };
    // The limit belongs to the name and is applied on reading: writing one byte too many still
    // succeeds, and only the read then gives nothing. Other names may be longer, as the 700 bytes
    // under Path in a later test show.
    for (Case c : {Case{"TEXT", 256}, Case{"STATUS", 2}, Case{"VC", 2}, Case{"MAIN_PM", 2}, Case{"voice7", 256}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(registry::writeString(*key, c.name, std::string(c.largest, 'x')));
        EXPECT_EQ(registry::readString(*key, c.name), std::string(c.largest, 'x'));
        ASSERT_TRUE(registry::writeString(*key, c.name, std::string(c.largest + 1, 'x')));
        EXPECT_FALSE(registry::readString(*key, c.name));
    }
    // TEXTW may hold exactly 120 bytes; with 121 it reads as absent, not as a shortened record.
    std::vector<std::uint8_t> record(120, 1);
    ASSERT_TRUE(registry::writeBinary(*key, "TEXTW", record.data(), record.size()));
    EXPECT_EQ(registry::readBinary(*key, "TEXTW"), record);
    record.push_back(1);
    ASSERT_TRUE(registry::writeBinary(*key, "TEXTW", record.data(), record.size()));
    EXPECT_FALSE(registry::readBinary(*key, "TEXTW"));
    // One byte would fit the limit of 2 for STATUS, so only the link can be the reason for the
    // refusal. The old value file goes first, as create_symlink fails on a name already in use.
    std::ofstream(key->folder / "real") << "d";
    fs::remove(key->folder / "STATUS.sz");
    fs::create_symlink(key->folder / "real", key->folder / "STATUS.sz");
    EXPECT_FALSE(registry::readString(*key, "STATUS")) << "a link is no value";
}

TEST(Registry, StringAndBinaryValuesRoundTrip) {
    TempRegistry reg;
    auto key = registry::openKey("\\Software\\voxhost", true);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->folder, registry::rootFolder() / "Software" / "voxhost");

    // The length 6 is given because the constructor would otherwise stop at the NUL after the
    // first letter. The bytes E9 and FF show that nothing is converted as text.
    const std::string bytes("a\0\xE9\xFF z", 6);
    ASSERT_TRUE(registry::writeString(*key, "TEXT", bytes));
    EXPECT_EQ(registry::readString(*key, "TEXT"), bytes);
    EXPECT_EQ(registry::readString(*key, "TEXT").value(), bytes);  // exactly the bytes, no NUL added

    const std::uint8_t record[3] = {0, 1, 255};
    ASSERT_TRUE(registry::writeBinary(*key, "TEXTW", record, sizeof record));
    EXPECT_EQ(registry::readBinary(*key, "TEXTW"), (std::vector<std::uint8_t>{0, 1, 255}));
    EXPECT_TRUE(fs::exists(key->folder / "TEXTW.bin"));

    ASSERT_TRUE(registry::writeString(*key, "EMPTY", ""));
    EXPECT_EQ(registry::readString(*key, "EMPTY"), std::string());
}

// X.sz and X.bin are separate files, so a write that left the other one standing would give the
// name two values at once.
TEST(Registry, WritingOneTypeRemovesTheOther) {
    TempRegistry reg;
    auto key = registry::openKey("\\Software\\voxhost", true);
    ASSERT_TRUE(registry::writeString(*key, "X", "text"));
    const std::uint8_t one = 1;
    ASSERT_TRUE(registry::writeBinary(*key, "X", &one, 1));
    EXPECT_FALSE(registry::readString(*key, "X"));
    ASSERT_TRUE(registry::writeString(*key, "X", "again"));
    EXPECT_FALSE(registry::readBinary(*key, "X"));
    EXPECT_EQ(registry::readString(*key, "X"), "again");
}

TEST(Registry, FoldersAreCreatedPrivate) {
    TempRegistry reg;
    ::umask(0);  // the mode must not depend on the caller's umask being strict
    auto key = registry::openKey("\\Software\\Orvandel\\Parlomat", true);
    ::umask(022);
    ASSERT_TRUE(key);
    // The folders in between are checked too, as opening the key creates them along with the last
    // one.
    for (fs::path folder : {registry::rootFolder(), registry::rootFolder() / "Software",
                            registry::rootFolder() / "Software" / "Orvandel", key->folder}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
}

TEST(Registry, MissingKeyReadsAsMissingValuesWithoutCreatingIt) {
    TempRegistry reg;
    // Opening without the create flag gives no key and leaves no folder behind, not even the first
    // one of the path.
    EXPECT_FALSE(registry::openKey("\\Software\\voxhost", false));
    EXPECT_FALSE(fs::exists(registry::rootFolder() / "Software"));
    auto key = registry::openKey("\\Software\\voxhost", true);
    EXPECT_FALSE(registry::readString(*key, "STATUS"));
    EXPECT_FALSE(registry::readBinary(*key, "TEXTW"));
}

TEST(Registry, UnreadableValueReadsAsAbsent) {
    TempRegistry reg;
    auto key = registry::openKey("\\Software\\voxhost", true);
    // A folder where the value file should be: it exists but cannot be read as a value.
    fs::create_directory(key->folder / "STATUS.sz");
    EXPECT_FALSE(registry::readString(*key, "STATUS"));
}

// One process rewrites a value thousands of times; the other never sees a torn or empty value.
TEST(Registry, ConcurrentReaderNeverSeesATornValue) {
    TempRegistry reg;
    auto key = registry::openKey("\\Software\\voxhost", true);
    // The two values differ in both letter and length, so a mixed, cut or empty read matches
    // neither.
    const std::string a(300, 'a'), b(700, 'b');
    ASSERT_TRUE(registry::writeString(*key, "Path", a));
    pid_t writer = ::fork();
    // The child starts with b, as i is 0, and then alternates. It leaves through _exit so that it
    // neither runs the remaining tests nor flushes output buffers copied from the parent.
    if (writer == 0) {
        bool ok = true;
        for (int i = 0; i < 4000 && ok; ++i) ok = registry::writeString(*key, "Path", i % 2 ? a : b);
        ::_exit(ok ? 0 : 1);
    }
    int reads = 0, bad = 0, status = 0;
    // With WNOHANG, waitpid returns 0 as long as the child runs, so the reads overlap the writes.
    // The call that ends the loop also collects the child and fills in status.
    while (::waitpid(writer, &status, WNOHANG) == 0) {
        auto value = registry::readString(*key, "Path");
        ++reads;
        if (!value || (*value != a && *value != b)) ++bad;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Guards against a writer that finished before enough reads took place to prove anything.
    EXPECT_GT(reads, 100);
    EXPECT_EQ(bad, 0);
    // No temporary files are left behind.
    int files = 0;
    // Each regular file adds 1, so the total of 1 leaves room for the value's own file and nothing
    // else.
    for (const auto& entry : fs::directory_iterator(key->folder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}
