#pragma once
// The audio device of a benchmark, outside the programs it times: an ALSA configuration (the
// `.asoundrc` of a folder that a program gets as its HOME) whose device writes what it is given
// into a pipe that this process plays at the pace of a real sound card, with a card's short
// queue: a writer that runs ahead waits, as it would for a card, and the first loud sample of each
// utterance is stamped here when the card plays it, for every side of a comparison alike.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace bench {

struct SoundPipe;

struct AlsaSink {
    std::unique_ptr<SoundPipe> pipe;

    // The device "default", or one of that name, in the folder's configuration.
    explicit AlsaSink(const std::filesystem::path& folder, const std::string& device = "default");
    ~AlsaSink();
    AlsaSink(const AlsaSink&) = delete;
    AlsaSink& operator=(const AlsaSink&) = delete;

    // From now on, the first loud sample that reaches the device is noted.
    void arm();
    // Milliseconds from `since` to that sample, waiting at most `limit`; negative when none came.
    double heardAfter(std::chrono::steady_clock::time_point since, std::chrono::milliseconds limit);
};

}  // namespace bench
