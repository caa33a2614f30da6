#include "platform/instance_lock.h"
#include "tests/support/temp_registry.h"

#include <gtest/gtest.h>

#include <csignal>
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

}  // namespace
