#pragma once
// Waiting for a change of one registry value without polling: an inotify watch on its key's
// folder. A writer replaces a value by renaming a new file over it, which the watch reports.
// When the folder cannot be watched (it is missing, or inotify is unavailable), waits simply time
// out, so that callers fall back to polling.

#include <chrono>
#include <filesystem>
#include <string>

namespace channel_watch {

struct Watch {
    int fd = -1;
    int wd = -1;
    int alsoFd = -1;            // a further descriptor that ends a wait when readable (signals)
    std::filesystem::path folder;
    std::string valueFile;      // "STATUS.sz": other files of the folder do not wake a wait
};

Watch open(const std::filesystem::path& folder, const std::string& valueFile);
void close(Watch& watch);
// True while changes are reported; false means a wait only times out.
bool active(Watch& watch);

enum class Wake { Changed, TimedOut, Other };
// Waits until the value changes, `alsoFd` becomes readable, or `limit` has passed.
Wake wait(Watch& watch, std::chrono::milliseconds limit);

}  // namespace channel_watch
