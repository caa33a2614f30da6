#pragma once
// The real voxhost of the program folder, started as a child of the test so that its exit can be
// awaited and its exit code read.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

namespace testing_support {

std::string distFolder();
// Copies the program folder to `target`; without the ready practice files unless asked for, so
// that a test sees only the test files it makes itself.
void copyProgramFolder(const std::filesystem::path& target, bool withPracticeFiles = false);

// Waits for a child process to end: its exit code (-1 when killed by a signal), or nullopt if it
// has not ended within `limit`. pid becomes -1 once it has been reaped.
std::optional<int> waitForChild(pid_t& pid, std::chrono::milliseconds limit);

struct VoxhostProcess {
    pid_t pid = -1;
    // Extra environment for the server (SDL_AUDIODRIVER, VOXHOST_JOURNAL, ...).
    // With hideEngineData the server runs in a mount namespace of its own in which espeak-ng's
    // data folder is empty, as on a machine without the data. The server runs in workingFolder
    // when one is given, so whatever it writes beside itself stays in the test's own folder.
    explicit VoxhostProcess(const std::map<std::string, std::string>& environment = {},
                            bool hideEngineData = false, const std::filesystem::path& workingFolder = {});
    ~VoxhostProcess();  // kills the server if it still runs
    VoxhostProcess(const VoxhostProcess&) = delete;
    VoxhostProcess& operator=(const VoxhostProcess&) = delete;
    // The exit code, or nullopt if it has not ended within `limit`.
    std::optional<int> waitForExit(std::chrono::milliseconds limit);
};

// Polls the channel's STATUS (first byte, NUL for absent) until it holds `code`.
bool waitForStatus(std::uint8_t code, std::chrono::milliseconds limit);
// Server start-up is complete: MAIN_PM reads 1.
bool waitForReady(std::chrono::milliseconds limit);

}  // namespace testing_support
