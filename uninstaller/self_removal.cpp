#include "uninstaller/self_removal.h"

#include "platform/process.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace uninstaller {
namespace {

constexpr const char* Shell = "/bin/sh";

bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Into a new temporary file beside it, renamed over the script's path: a link or file there is
// replaced, never written through.
bool writeScript(const std::string& scriptPath, const std::string& text) {
    std::string temp = scriptPath + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = writeAll(fd, text);
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), scriptPath.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace

std::string scriptPathFor(const std::string& programPath) {
    return programPath + ".sh";
}

std::string shellQuoted(const std::string& path) {
    std::string quoted = "'";
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// At most 50 tries, 0.2 s apart: the program has ended long before, and a file that cannot be
// deleted keeps no process waiting for ever.
std::string selfRemovalScript(const std::string& programPath, const std::string& scriptPath) {
    std::string program = shellQuoted(programPath);
    return "#!/bin/sh\n"
           "# Removes the Parlomat uninstaller once it has ended, then this script.\n"
           "tries=0\n"
           "while [ -e " + program + " ] && [ $tries -lt 50 ]; do\n"
           "  rm -f " + program + "\n"
           "  [ -e " + program + " ] || break\n"
           "  tries=$((tries + 1))\n"
           "  sleep 0.2\n"
           "done\n"
           "rm -f " + shellQuoted(scriptPath) + "\n";
}

std::string ownProgramPath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

bool startSelfRemoval(const std::string& programPath) {
    if (programPath.empty()) return false;
    std::string script = scriptPathFor(programPath);
    if (!writeScript(script, selfRemovalScript(programPath, script))) return false;
    if (process::startDetached(Shell, {script})) return true;
    ::unlink(script.c_str());
    return false;
}

}  // namespace uninstaller
