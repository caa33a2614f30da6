#pragma once
// One program per folder: an exclusive lock on a folder, held until the process ends. The system
// drops the lock however the process ends, so a crash never leaves the folder claimed.

#include <filesystem>

namespace instance_lock {

enum class Claim {
    Ours,           // this process holds the folder (claimed now or earlier)
    HeldElsewhere,  // another process holds it
    Unavailable,    // the folder cannot be opened or locked; nothing is known
};

Claim claimFolder(const std::filesystem::path& folder);

}  // namespace instance_lock
