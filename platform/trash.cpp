/*
 * Moves a file into a trash folder by renaming it, which works only within one file system, so the
 * folder is picked by comparing device numbers. The info file is created first, since its
 * exclusive creation reserves the name. The rename follows, and if it fails the info file is
 * removed again.
 */
#include "platform/trash.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace trash {
namespace {

struct Place {
    fs::path folder;  // the trash folder, holding files/ and info/
    fs::path topdir;  // the folder that the info's path is relative to; empty: absolute paths
};

// Uses lstat, so a link counts as being on the disk where it lies itself, not on its target's.
bool deviceOf(const fs::path& path, dev_t& device) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    device = st.st_dev;
    return true;
}

fs::path homeData() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored. With no HOME either, the result is empty and onDisk()
    // turns the home trash down.
    if (data && *data == '/') return data;
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) / ".local/share" : fs::path();
}

// The highest folder above the file that is still on its disk.
fs::path topFolderOf(const fs::path& file, dev_t device) {
    fs::path top = fs::absolute(file).parent_path();
    dev_t above = 0;
    // For /mnt/usb/a/b.txt on a disk mounted at /mnt/usb, this climbs from /mnt/usb/a to /mnt/usb
    // and stops there, as /mnt is on another device.
    while (top.has_parent_path() && top != top.parent_path() && deviceOf(top.parent_path(), above) && above == device)
        top = top.parent_path();
    return top;
}

bool makeFolder(const fs::path& folder) {
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool sharedTrashUsable(const fs::path& shared) {
    struct stat st {};
    // The sticky bit keeps users from removing each other's entries in a folder that all may write
    // to.
    return ::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
}

bool onDisk(const fs::path& data, dev_t device) {
    if (data.empty()) return false;
    std::error_code error;
    // A folder not yet there has no device to compare, so it is created first. The error can be
    // ignored because deviceOf() fails when the folder is still missing.
    fs::create_directories(data, error);
    dev_t dataDevice = 0;
    return deviceOf(data, dataDevice) && dataDevice == device;
}

std::optional<Place> placeFor(const fs::path& file) {
    dev_t device = 0;
    if (!deviceOf(file, device)) return std::nullopt;
    fs::path data = homeData();
    if (onDisk(data, device)) return Place{data / "Trash", {}};
    fs::path top = topFolderOf(file, device);
    std::string uid = std::to_string(::getuid());
    if (sharedTrashUsable(top / ".Trash") && makeFolder(top / ".Trash" / uid)) return Place{top / ".Trash" / uid, top};
    return Place{top / (".Trash-" + uid), top};
}

std::string deletionDate() {
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Claims a name in info/ by creating its ".trashinfo" exclusively: "NAME", then "NAME.2", ...
std::optional<std::string> claimName(const Place& place, const std::string& name, const std::string& info) {
    for (int n = 1; n < 10000; ++n) {
        std::string candidate = n == 1 ? name : name + "." + std::to_string(n);
        fs::path infoFile = place.folder / "info" / (candidate + ".trashinfo");
        // O_EXCL makes the check and the creation one step, so two programs trashing the same name
        // cannot both claim it.
        int fd = ::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return std::nullopt;
        bool written = ::write(fd, info.data(), info.size()) == static_cast<ssize_t>(info.size());
        if (::close(fd) != 0 || !written) {
            ::unlink(infoFile.c_str());
            return std::nullopt;
        }
        return candidate;
    }
    return std::nullopt;
}

}  // namespace

std::string escapedPath(const std::string& path) {
    std::string out;
    // Unsigned, because isalnum must not get a negative value and %02X must see a single byte: the
    // UTF-8 bytes of "é" become %C3%A9.
    for (unsigned char c : path) {
        bool plain = std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            out += code;
        }
    }
    return out;
}

bool moveToTrash(const fs::path& file) {
    auto place = placeFor(file);
    if (!place || !makeFolder(place->folder) || !makeFolder(place->folder / "files") ||
        !makeFolder(place->folder / "info"))
        return false;
    fs::path absolute = fs::absolute(file).lexically_normal();
    // In a disk's own trash, /mnt/usb/a/b.txt is noted as a/b.txt, which stays right when the disk
    // is mounted elsewhere.
    std::string shown = place->topdir.empty() ? absolute.string() : absolute.lexically_relative(place->topdir).string();
    std::string info = "[Trash Info]\nPath=" + escapedPath(shown) + "\nDeletionDate=" + deletionDate() + "\n";
    auto name = claimName(*place, absolute.filename().string(), info);
    if (!name) return false;
    if (::rename(absolute.c_str(), (place->folder / "files" / *name).c_str()) == 0) return true;
    ::unlink((place->folder / "info" / (*name + ".trashinfo")).c_str());
    return false;
}

}  // namespace trash
