#pragma once
// A helper program started as a child of this process, so that this process can tell at once when
// it has ended and can end it. The child learns who started it from VOXHOST_CLIENT.

#include <string>
#include <sys/types.h>

namespace child_process {

// The environment variable that holds the starting process's id.
inline constexpr const char* ClientVariable = "VOXHOST_CLIENT";

// The child's process id, or -1 when the program is missing or not executable.
pid_t start(const std::string& program);
// True once the child has ended (it is then reaped); also true for -1.
bool hasEnded(pid_t pid);
// True while the child is stopped (by SIGSTOP or a debugger), so that it cannot answer.
bool isStopped(pid_t pid);
// Ends the child at once (it may be stopped) and reaps it.
void kill(pid_t pid);

}  // namespace child_process
