#include "platform/instance_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace instance_lock {
namespace {

using FolderId = std::pair<dev_t, ino_t>;

// The folders this process holds; their descriptors stay open, and so locked, until it ends.
std::mutex heldLock;
std::vector<FolderId> held;

bool holds(const FolderId& id) {
    for (const FolderId& folder : held)
        if (folder == id) return true;
    return false;
}

}  // namespace

Claim claimFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Claim::Unavailable;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return Claim::Unavailable;
    }
    std::lock_guard guard(heldLock);
    // A second lock of our own would fail against the first: the claim is the process's.
    if (holds({st.st_dev, st.st_ino})) {
        ::close(fd);
        return Claim::Ours;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return taken ? Claim::HeldElsewhere : Claim::Unavailable;
    }
    held.push_back({st.st_dev, st.st_ino});
    return Claim::Ours;
}

}  // namespace instance_lock
