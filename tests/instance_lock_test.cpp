#include "platform/instance_lock.h"
#include "platform/instance_signal.h"
#include "tests/support/odd_files.h"
#include "tests/support/temp_registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using instance_lock::Claim;
using testing_support::TempFolder;

// A child process that claims the folder, says so through a pipe, and waits to be killed.
pid_t holderOf(const std::filesystem::path& folder) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    pid_t child = ::fork();
    if (child == 0) {
        char claimed = instance_lock::claimFolder(folder) == Claim::Ours ? 'y' : 'n';
        if (::write(ready[1], &claimed, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    char claimed = 'n';
    bool told = ::read(ready[0], &claimed, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
    return told && claimed == 'y' ? child : -1;
}

TEST(InstanceLock, AFolderHeldByAnotherProcessIsFreeOnceThatProcessDies) {
    TempFolder folder;
    pid_t holder = holderOf(folder.path);
    ASSERT_GT(holder, 0);
    EXPECT_EQ(instance_lock::claimFolder(folder.path), Claim::HeldElsewhere);
    ::kill(holder, SIGKILL);  // a crash: nothing is released by hand
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(instance_lock::claimFolder(folder.path), Claim::Ours);
    EXPECT_EQ(instance_lock::claimFolder(folder.path), Claim::Ours) << "the process's own claim holds";
}

TEST(InstanceLock, AFolderThatCannotBeOpenedIsUnavailable) {
    TempFolder folder;
    EXPECT_EQ(instance_lock::claimFolder(folder.path / "missing"), Claim::Unavailable);
}

// ---- a later copy telling the running one ----

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A private folder, as the registry makes them.
struct PrivateFolder : TempFolder {
    PrivateFolder() { fs::permissions(path, fs::perms::owner_all); }
};

// Straight to the socket, past the checks of tellRunningCopy: true when an answer came back.
bool knock(const fs::path& folder, std::string_view message) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    (folder / instance_signal::SocketName).string().copy(address.sun_path, sizeof address.sun_path - 1);
    char answer = 0;
    bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    ::write(fd, message.data(), message.size()) == static_cast<ssize_t>(message.size()) &&
                    ::read(fd, &answer, 1) == 1;
    ::close(fd);
    return answered;
}

TEST(InstanceSignal, ALaterCopyTellsTheRunningOneEachTimeAndTheSocketGoesWithIt) {
    PrivateFolder folder;
    std::atomic<int> told = 0;
    {
        instance_signal::Listener listener;
        ASSERT_TRUE(instance_signal::listen(listener, folder.path, [&] { ++told; }));
        EXPECT_TRUE(instance_signal::tellRunningCopy(folder.path, 2s));
        EXPECT_TRUE(instance_signal::tellRunningCopy(folder.path, 2s));
        EXPECT_EQ(told, 2);
        // A peer that connects and says something else is not taken for a later copy.
        EXPECT_FALSE(knock(folder.path, "hello\n"));
        EXPECT_EQ(told, 2);
        EXPECT_TRUE(instance_signal::tellRunningCopy(folder.path, 2s));
        EXPECT_EQ(told, 3);
    }
    EXPECT_FALSE(fs::exists(folder.path / instance_signal::SocketName));
    EXPECT_FALSE(instance_signal::tellRunningCopy(folder.path, 2s)) << "no one listens";
}

TEST(InstanceSignal, ASocketLeftByACrashIsReplaced) {
    PrivateFolder folder;
    int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    (folder.path / instance_signal::SocketName).string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);  // the file stays, with no one behind it
    EXPECT_FALSE(instance_signal::tellRunningCopy(folder.path, 1s));
    instance_signal::Listener listener;
    ASSERT_TRUE(instance_signal::listen(listener, folder.path, [] {}));
    EXPECT_TRUE(instance_signal::tellRunningCopy(folder.path, 2s));
}

// A folder that others may write into is no meeting place: neither side uses it.
TEST(InstanceSignal, AFolderOthersCanWriteIsRefusedByBothSides) {
    TempFolder folder;
    fs::permissions(folder.path, fs::perms::all);
    instance_signal::Listener listener;
    EXPECT_FALSE(instance_signal::listen(listener, folder.path, [] {}));
    EXPECT_FALSE(fs::exists(folder.path / instance_signal::SocketName));
    fs::permissions(folder.path, fs::perms::owner_all);
    ASSERT_TRUE(instance_signal::listen(listener, folder.path, [] {}));
    fs::permissions(folder.path, fs::perms::all);
    EXPECT_FALSE(instance_signal::tellRunningCopy(folder.path, 1s));
}

// Another user is not heard, even where the folder and the socket were opened up to everyone.
TEST(InstanceSignal, AnotherUserCannotTell) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
    TempFolder above;
    fs::permissions(above.path, fs::perms::all);
    fs::path folder = above.path / "channel";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    std::atomic<int> told = 0;
    instance_signal::Listener listener;
    ASSERT_TRUE(instance_signal::listen(listener, folder, [&] { ++told; }));
    fs::permissions(folder, fs::perms::all);
    fs::permissions(folder / instance_signal::SocketName, fs::perms::all);
    EXPECT_FALSE(testing_support::answersWithin(5s, [&] { return knock(folder, "started again\n"); }, true));
    EXPECT_FALSE(testing_support::answersWithin(5s, [&] { return instance_signal::tellRunningCopy(folder, 1s); }, true));
    EXPECT_EQ(told, 0);
}

}  // namespace
