#pragma once
// The audio device of a benchmark, outside the programs it times: an ALSA configuration whose
// default device writes every sample it is given into a pipe that this process reads, so that the
// first loud sample of each utterance is stamped here for every side of a comparison alike.
// Speech Dispatcher uses it through its ALSA output with HOME set to the sink's folder. The device
// takes samples as fast as they come: for writers that pace themselves.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {

struct SoundPipe;

struct AlsaSink {
    std::filesystem::path folder;
    std::vector<std::unique_ptr<SoundPipe>> pipes;

    // One pipe, "all", for whatever writes to the device.
    explicit AlsaSink(const std::filesystem::path& folder);
    ~AlsaSink();
    AlsaSink(const AlsaSink&) = delete;
    AlsaSink& operator=(const AlsaSink&) = delete;

    // From now on, the first loud sample that this writer hands to the device is noted.
    void arm(const std::string& writer);
    // Milliseconds from `since` to that sample, waiting at most `limit`; negative when none came.
    double heardAfter(const std::string& writer, std::chrono::steady_clock::time_point since,
                      std::chrono::milliseconds limit);

private:
    void listen(const std::string& writer);
};

}  // namespace bench
