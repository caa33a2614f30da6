#include "platform/registry.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace registry {
namespace {

bool isFolder(const fs::path& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeFolders(const fs::path& folder) {
    if (isFolder(folder)) return true;
    fs::path sofar;
    for (const auto& part : folder) {
        sofar /= part;
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return isFolder(folder);
}

std::optional<std::string> readFile(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
        // A short read of a regular file is its end: saves a system call on every poll.
        if (n < static_cast<ssize_t>(sizeof chunk)) break;
    }
    ::close(fd);
    return bytes;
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

// Writes into a temporary file beside the value, then renames it over the value.
bool replaceFile(const fs::path& file, const char* data, std::size_t size) {
    std::string temp = file.string() + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = writeAll(fd, data, size);
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

fs::path valueFile(const Key& key, std::string_view name, const char* suffix) {
    return key.folder / (std::string(name) + suffix);
}

bool writeValue(const Key& key, std::string_view name, const char* suffix, const char* otherSuffix,
                const char* data, std::size_t size) {
    if (!replaceFile(valueFile(key, name, suffix), data, size)) return false;
    ::unlink(valueFile(key, name, otherSuffix).c_str());
    return true;
}

}  // namespace

fs::path rootFolder() {
    if (const char* root = std::getenv("PARLOMAT_REGISTRY"); root && *root) return root;
    fs::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        config = fs::path(home ? home : "") / ".config";
    }
    return config / "parlomat" / "registry";
}

Key keyAt(std::string_view keyPath) {
    fs::path folder = rootFolder();
    std::string part;
    auto addPart = [&] {
        if (!part.empty()) folder /= part;
        part.clear();
    };
    for (char c : keyPath) {
        if (c == '\\' || c == '/') addPart();
        else part += c;
    }
    addPart();
    return Key{folder};
}

std::optional<Key> openKey(std::string_view keyPath, bool create) {
    Key key = keyAt(keyPath);
    if (!(create ? makeFolders(key.folder) : isFolder(key.folder))) return std::nullopt;
    return key;
}

std::optional<std::string> readString(const Key& key, std::string_view name) {
    return readFile(valueFile(key, name, ".sz"));
}

std::optional<std::vector<std::uint8_t>> readBinary(const Key& key, std::string_view name) {
    auto bytes = readFile(valueFile(key, name, ".bin"));
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

bool writeString(const Key& key, std::string_view name, std::string_view bytes) {
    return writeValue(key, name, ".sz", ".bin", bytes.data(), bytes.size());
}

bool writeBinary(const Key& key, std::string_view name, const void* data, std::size_t size) {
    return writeValue(key, name, ".bin", ".sz", static_cast<const char*>(data), size);
}

}  // namespace registry
