#include "platform/registry.h"
#include "tests/support/temp_registry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing_support::TempRegistry;
namespace fs = std::filesystem;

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

TEST(Registry, StringAndBinaryValuesRoundTrip) {
    TempRegistry reg;
    auto key = registry::openKey("\\Software\\voxhost", true);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->folder, registry::rootFolder() / "Software" / "voxhost");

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
    for (fs::path folder : {registry::rootFolder(), registry::rootFolder() / "Software",
                            registry::rootFolder() / "Software" / "Orvandel", key->folder}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
}

TEST(Registry, MissingKeyReadsAsMissingValuesWithoutCreatingIt) {
    TempRegistry reg;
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
    const std::string a(300, 'a'), b(700, 'b');
    ASSERT_TRUE(registry::writeString(*key, "Path", a));
    pid_t writer = ::fork();
    if (writer == 0) {
        bool ok = true;
        for (int i = 0; i < 4000 && ok; ++i) ok = registry::writeString(*key, "Path", i % 2 ? a : b);
        ::_exit(ok ? 0 : 1);
    }
    int reads = 0, bad = 0, status = 0;
    while (::waitpid(writer, &status, WNOHANG) == 0) {
        auto value = registry::readString(*key, "Path");
        ++reads;
        if (!value || (*value != a && *value != b)) ++bad;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_GT(reads, 100);
    EXPECT_EQ(bad, 0);
    // No temporary files are left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(key->folder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}
