#include "parlomat/importing/import_write.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace importing {
namespace {

namespace fs = std::filesystem;

bool writeWhole(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file ".NAME.XXXXXX" beside the target, holding the bytes; empty on failure.
fs::path writeTemporary(const fs::path& target, std::string_view bytes) {
    std::string hidden = target.filename().string();
    hidden.insert(0, 1, '.');
    hidden.append(".XXXXXX");
    std::string pattern = (target.parent_path() / hidden).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return {};
    bool ok = ::fchmod(fd, 0644) == 0 && writeWhole(fd, bytes);
    int saved = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok) return pattern;
    ::unlink(pattern.c_str());
    errno = saved;
    return {};
}

void removeAll(const std::vector<fs::path>& paths) {
    for (const fs::path& path : paths) ::unlink(path.c_str());
}

WriteOutcome failed(const fs::path& path) {
    return {WriteStatus::Failed, path.string() + ": " + std::strerror(errno) + "; nothing written"};
}

// The files' contents on the disk before they take their names (one sync for them all), or the
// names on the disk after.
bool flushFolder(const fs::path& folder, bool contents) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = (contents ? ::syncfs(fd) : ::fsync(fd)) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

WriteOutcome WriteImport(const fs::path& folder, const ImportPlan& plan, const std::vector<PlannedFile>& files,
                         bool overwrite) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return {WriteStatus::Failed, folder.string() + ": no such folder"};
    for (const PlannedFile& file : files)
        if (!overwrite && fs::exists(fs::symlink_status(folder / file.name, error)))
            return {WriteStatus::TargetExists, (folder / file.name).string() + " exists; nothing written (--force overwrites)"};
    std::vector<fs::path> temporary;
    for (const PlannedFile& file : files) {
        fs::path written = writeTemporary(folder / file.name, FileBytes(plan, file));
        if (written.empty()) {
            WriteOutcome outcome = failed(folder / file.name);
            removeAll(temporary);
            return outcome;
        }
        temporary.push_back(written);
    }
    if (!flushFolder(folder, true)) {
        WriteOutcome outcome = failed(folder);
        removeAll(temporary);
        return outcome;
    }
    std::vector<fs::path> placed;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (::rename(temporary[i].c_str(), (folder / files[i].name).c_str()) != 0) {
            WriteOutcome outcome = failed(folder / files[i].name);
            removeAll(placed);
            removeAll({temporary.begin() + static_cast<std::ptrdiff_t>(i), temporary.end()});
            return outcome;
        }
        placed.push_back(folder / files[i].name);
    }
    flushFolder(folder, false);
    return {};
}

}  // namespace importing
