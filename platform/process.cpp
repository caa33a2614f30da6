/*
 * Searches PATH for a program and starts programs cut off from this process by a double fork.
 * startDetached does no search of its own, so a bare name goes through findProgram first. Its true
 * result means that the first fork worked, not that the program ran.
 */
#include "platform/process.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace process {

std::string findProgram(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        std::size_t end = std::min(folders.find(':'), folders.size());
        std::string folder(folders.substr(0, end));
        // An empty entry in PATH, as in "/bin::/usr/bin", means the current folder.
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        folders.remove_prefix(std::min(end + 1, folders.size()));
    }
    return {};
}

bool startDetached(const std::string& program, const std::vector<std::string>& arguments) {
    if (::access(program.c_str(), X_OK) != 0) return false;
    // argv is built before the fork: in the child of a threaded process, allocating memory could
    // deadlock.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // Fork twice: the middle process ends at once, so the program is adopted by init.
    pid_t middle = ::fork();
    if (middle < 0) return false;
    if (middle == 0) {
        ::setsid();
        if (::fork() == 0) {
            // Detached: it keeps nothing of ours open, not even our output.
            int null = ::open("/dev/null", O_RDWR);
            for (int fd = 0; null >= 0 && fd <= 2; ++fd) ::dup2(null, fd);
            ::close_range(3, ~0U, 0);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    // Reaps the middle process, which exits at once, so this wait is short; a signal merely
    // restarts it.
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {}
    return true;
}

}  // namespace process
