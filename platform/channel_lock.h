#pragma once
// One speech server per channel: the server holds an exclusive lock on a file in the channel's
// key folder for as long as it runs; the kernel lets go of it when the process ends.

#include <chrono>
#include <filesystem>

namespace channel_lock {

inline constexpr const char* LockFileName = "voxhost.lock";

// The lock's descriptor, kept open by the holder; -1 when another process holds it or the file
// cannot be made.
int tryHold(const std::filesystem::path& folder);
// Waits, up to `limit`, until no process holds the lock; true when it is free (or cannot exist).
bool waitUntilFree(const std::filesystem::path& folder, std::chrono::milliseconds limit);

}  // namespace channel_lock
