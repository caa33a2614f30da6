/*
 * Reads and replaces whole files through raw POSIX calls. readWholeFile opens the path, checks the
 * kind and size on the open descriptor, and then collects the bytes. replaceFile fills a temporary
 * file in the target's folder, flushes it and renames it over the target. Failures travel as errno
 * until they become text, so errno is picked up before another call can change it.
 */
#include "parlomat/testfiles/file_access.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testfiles {
namespace {

// Closes its descriptor on every return path, before the caller sees the result; -1 means there is
// nothing to close.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

WholeFile failedRead(ReadError error, std::string reason) { return {error, {}, std::move(reason)}; }

std::string errnoText(int error) { return std::strerror(error); }

// Reads until the end, never more than `maxBytes` + 1 so that a growing file is caught too.
bool readAll(int fd, std::size_t maxBytes, std::string& bytes) {
    char buffer[65536];
    // Stops as soon as more than maxBytes are held. True therefore means only that no read failed,
    // and readWholeFile must test the size again.
    while (bytes.size() <= maxBytes) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) return true;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        // A write of 0 bytes sets no errno and would keep the loop going for ever, so it is turned
        // into an error with a reason.
        if (count == 0) return errno = EIO, false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// The mode a new file gets from the user's umask, or the mode of the file it replaces.
mode_t modeFor(const std::filesystem::path& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    // The umask can be read only by setting it, so the next call puts it back. With a umask of 022
    // a new file gets 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
}

// Fills the temporary file; errno tells why when false.
bool fillTemporary(int fd, std::string_view bytes, mode_t mode) {
    // mkostemp creates the file for its owner alone, so the mode is set here, before fsync, which
    // then covers it too.
    return writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
}

}  // namespace

WholeFile readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before the file's
    // kind can be checked.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) return failedRead(errno == ENOENT ? ReadError::Missing : ReadError::Failed, errnoText(errno));
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) return failedRead(ReadError::Failed, errnoText(errno));
    if (!S_ISREG(status.st_mode)) return failedRead(ReadError::NotRegularFile, "not a regular file");
    std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) return failedRead(ReadError::TooLarge, tooLarge);
    WholeFile whole;
    if (!readAll(file.fd, maxBytes, whole.bytes)) return failedRead(ReadError::Failed, errnoText(errno));
    // The file may have grown since fstat, so the bytes really read are measured as well.
    if (whole.bytes.size() > maxBytes) return failedRead(ReadError::TooLarge, tooLarge);
    return whole;
}

std::optional<std::string> replaceFile(const std::filesystem::path& path, std::string_view bytes) {
    // A bare name such as "a.end" has no parent path and means the current folder. The temporary
    // file must share the target's folder because rename cannot cross file systems.
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::string temporary = (folder / ".parlomat-XXXXXX").string();
    mode_t mode = modeFor(path);
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return errnoText(errno);
    // The first error is kept, since close and unlink may overwrite errno.
    int error = fillTemporary(fd, bytes, mode) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return errnoText(error);
    }
    syncFolder(folder);
    return std::nullopt;
}

}  // namespace testfiles
