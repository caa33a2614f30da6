#pragma once
// A connection to a local service's socket (a private Speech Dispatcher or BRLTTY of a test).

#include <filesystem>

namespace testing_support {

// The connected descriptor, or -1 when nothing listens there (yet).
int connectUnixSocket(const std::filesystem::path& socketPath);

}  // namespace testing_support
