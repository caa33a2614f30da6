/*
 * Takes one snapshot of a process's CPU tick counters; callers subtract two snapshots for the time
 * between.
 */
#include "bench/process_cpu.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace bench {

double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (all.empty()) return -1;
    // Fields 14 and 15 (utime, stime) follow the command name in parentheses.
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    // Counting starts at 3 because the cut dropped the pid and the name, which may itself contain
    // spaces or parentheses.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    // At 100 ticks a second, 250 ticks give 2.5.
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace bench
