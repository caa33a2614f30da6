#include "platform/file_io.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace file_io {
namespace {

ReadError openError(int error) {
    if (error == ENOENT || error == ENOTDIR) return ReadError::Missing;
    if (error == ELOOP || error == ENXIO || error == ENODEV) return ReadError::NotRegular;
    return ReadError::Unreadable;
}

// Looked at before opening, so that a device is never opened (opening some has effects of its
// own); checked again on the open file, which is what is read.
ReadError kindError(const struct stat& st, std::size_t limit) {
    if (!S_ISREG(st.st_mode)) return ReadError::NotRegular;
    if (static_cast<std::uintmax_t>(st.st_size) > limit) return ReadError::TooLarge;
    return ReadError::None;
}

ReadError statError(const fs::path& file, std::size_t limit, Links links) {
    struct stat st {};
    int result = links == Links::Refuse ? ::lstat(file.c_str(), &st) : ::stat(file.c_str(), &st);
    return result != 0 ? openError(errno) : kindError(st, limit);
}

// Reads to the end, never keeping more than the limit: a file that grows past it while it is
// read is still too large. A short read of a regular file is its end, which saves a system call
// on each of the channel's polls.
ReadError readAll(int fd, std::size_t limit, std::string& bytes) {
    char chunk[16384];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadError::Unreadable;
        if (bytes.size() + static_cast<std::size_t>(n) > limit) return ReadError::TooLarge;
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (n < static_cast<ssize_t>(sizeof chunk)) return ReadError::None;
    }
}

ReadError readOpen(int fd, std::size_t limit, std::string& bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return ReadError::Unreadable;
    if (ReadError error = kindError(st, limit); error != ReadError::None) return error;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    return readAll(fd, limit, bytes);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The rename is on the disk once the folder is; some file systems cannot flush a folder, and the
// new file is in place either way, so a failure here changes nothing for the caller.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool fillTemporary(int fd, std::string_view bytes, const WriteOptions& options) {
    bool ok = ::fchmod(fd, options.mode) == 0 && writeAll(fd, bytes.data(), bytes.size());
    if (ok && options.durable) ok = ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

bool isRegularFile(const fs::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A file renamed over a written one makes ext4 allocate the new file's blocks at once, which
// costs a millisecond or more each time; exchanging the two names does not, and the name still
// holds either the old or the new content throughout. Only a regular file is exchanged (the
// temporary name then holds the old one, which goes); anything else is renamed over as before.
bool putInPlace(const std::string& temp, const fs::path& file, bool durable) {
    bool exchange = !durable && isRegularFile(file);
    if (exchange && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(temp.c_str());
        return true;
    }
    return ::rename(temp.c_str(), file.c_str()) == 0;
}

}  // namespace

ReadResult readFile(const fs::path& file, std::size_t limit, Links links) {
    ReadResult result;
    result.error = statError(file, limit, links);
    if (result.error != ReadError::None) return result;
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    int fd = ::open(file.c_str(), flags);
    if (fd < 0) {
        result.error = openError(errno);
        return result;
    }
    result.error = readOpen(fd, limit, result.bytes);
    ::close(fd);
    if (result.error != ReadError::None) result.bytes.clear();
    return result;
}

const char* describe(ReadError error) {
    switch (error) {
    case ReadError::None: return "";
    case ReadError::Missing: return "is missing";
    case ReadError::NotRegular: return "is not a regular file";
    case ReadError::TooLarge: return "is too large";
    case ReadError::Unreadable: return "cannot be read";
    }
    return "cannot be read";
}

bool replaceFile(const fs::path& file, std::string_view bytes, const WriteOptions& options) {
    fs::path folder = folderOf(file);
    // A short name of its own, so that a file name of any length can be replaced.
    std::string name(TemporaryPrefix);
    name += "XXXXXX";
    std::string temp = (folder / name).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fillTemporary(fd, bytes, options) && putInPlace(temp, file, options.durable);
    if (!ok) {
        int why = errno;
        ::unlink(temp.c_str());
        errno = why;
        return false;
    }
    if (options.durable) syncFolder(folder);
    return true;
}

}  // namespace file_io
