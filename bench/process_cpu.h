#pragma once
// The processor time a process has used, read from /proc, for the benchmarks' idle figures.
#include <sys/types.h>

namespace bench {

// The process's user and system time so far, in seconds; -1 when it cannot be read.
double cpuSeconds(pid_t pid);

}  // namespace bench
