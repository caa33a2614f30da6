/*
 * Takes or tests an exclusive flock on one file: the open descriptor is itself the claim, so the
 * caller of tryHold keeps it open for as long as it wants the lock.
 */
#include "platform/channel_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace channel_lock {

int tryHold(const std::filesystem::path& folder) {
    int fd = ::open((folder / LockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    ::close(fd);
    return -1;
}

bool waitUntilFree(const std::filesystem::path& folder, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int fd = ::open((folder / LockFileName).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return true;
        bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        if (free) return true;
        // Tested after the attempt, so a limit of 0 still makes one try.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace channel_lock
