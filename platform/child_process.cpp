/*
 * Starts a program and follows it by process id until it is reaped. hasEnded collects the exit
 * status without blocking, and kill asks it first, so that a child already reaped is not
 * signalled.
 */
#include "platform/child_process.h"

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace child_process {

// posix_spawn, so that nothing but exec runs in the child of a process with threads.
pid_t start(const std::string& program) {
    if (::access(program.c_str(), X_OK) != 0) return -1;
    std::string client = std::string(ClientVariable) + "=";
    std::vector<std::string> environment{client + std::to_string(::getpid())};
    // An inherited entry of this name is left out, so the child finds just the one set above.
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with(client)) environment.push_back(*variable);
    std::vector<char*> envp;
    // The pointers are taken once the list is complete, because a later push_back could move the
    // strings.
    for (auto& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool hasEnded(pid_t pid) {
    if (pid <= 0) return true;
    int status = 0;
    pid_t result = ::waitpid(pid, &status, WNOHANG);
    // ECHILD means no such child is left to wait for, as after an earlier call reaped it, so
    // asking again still gives true.
    return result == pid || (result < 0 && errno == ECHILD);
}

// The state letter of /proc/PID/stat follows the command name's closing parenthesis.
bool isStopped(pid_t pid) {
    if (pid <= 0) return false;
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    std::FILE* file = std::fopen(path, "re");
    if (!file) return false;
    char line[512] = {};
    std::string_view stat(line, std::fread(line, 1, sizeof line - 1, file));
    std::fclose(file);
    // The last parenthesis counts, since a name may contain one: in "7 (a) b) T" the state follows
    // the second.
    std::size_t close = stat.rfind(')');
    return close != std::string_view::npos && close + 2 < stat.size() && (stat[close + 2] == 'T' || stat[close + 2] == 't');
}

void kill(pid_t pid) {
    if (pid <= 0 || hasEnded(pid)) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace child_process
