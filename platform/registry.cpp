#include "platform/registry.h"

#include "platform/file_io.h"
#include "common/speech_channel.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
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

// The largest value each name may hold; a larger one is damaged and reads as absent, so a value
// replaced by a link to an endless device or by a huge file costs no memory. The speech channel's
// values are short: a one-character code, a text of 255 bytes, the 120-byte wide record.
constexpr std::size_t LargestValue = 4096 + 1;  // a folder path and its NUL, such as "Path"

std::size_t limitOf(std::string_view name, std::string_view suffix) {
    if (name == channel::TextWide && suffix == ".bin") return sizeof(channel::TextWRecord);
    if (name == channel::Text) return channel::MaxText + 1;
    if (name == channel::Status || name == channel::Voice || name == channel::Ready) return 2;
    if (name == channel::VoiceCount) return 16;
    if (name.starts_with("voice")) return channel::MaxText + 1;
    return LargestValue;
}

std::optional<std::string> readValue(const Key& key, std::string_view name, std::string_view suffix) {
    fs::path file = key.folder / (std::string(name) + std::string(suffix));
    auto result = file_io::readFile(file, limitOf(name, suffix), file_io::Links::Refuse);
    if (result.error != file_io::ReadError::None) return std::nullopt;
    return std::move(result.bytes);
}

// Channel values are rewritten many times a second and mean nothing after the run, so they are
// replaced atomically but not flushed to the disk.
bool replaceFile(const fs::path& file, const char* data, std::size_t size) {
    return file_io::replaceFile(file, std::string_view(data, size), {0600, false});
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

// $HOME, else the password database's home of this user; never a relative path, which would put
// the registry into whatever folder the program was started in.
fs::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found);
    if (found && found->pw_dir && *found->pw_dir == '/') return found->pw_dir;
    return "/nonexistent";
}

}  // namespace

fs::path rootFolder() {
    if (const char* root = std::getenv("PARLOMAT_REGISTRY"); root && *root) return root;
    fs::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        config = xdg;
    } else {
        config = homeFolder() / ".config";
    }
    return config / "parlomat" / "registry";
}

bool rootWritable() {
    fs::path root = rootFolder();
    if (!makeFolders(root)) return false;
    std::string probe = (root / ".write-probe.XXXXXX").string();
    int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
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
    return readValue(key, name, ".sz");
}

std::optional<std::vector<std::uint8_t>> readBinary(const Key& key, std::string_view name) {
    auto bytes = readValue(key, name, ".bin");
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
