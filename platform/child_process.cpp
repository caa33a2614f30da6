#include "platform/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace child_process {

pid_t start(const std::string& program) {
    if (::access(program.c_str(), X_OK) != 0) return -1;
    std::string client = std::to_string(::getpid());
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv(ClientVariable, client.c_str(), 1);
        int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0) ::dup2(null, STDIN_FILENO);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

bool hasEnded(pid_t pid) {
    if (pid <= 0) return true;
    int status = 0;
    pid_t result = ::waitpid(pid, &status, WNOHANG);
    return result == pid || (result < 0 && errno == ECHILD);
}

void kill(pid_t pid) {
    if (pid <= 0 || hasEnded(pid)) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace child_process
