#pragma once
// SDL's disk audio driver for one test: the player's output goes to a file of the test's own,
// which the test reads back to prove what was really played.

#include "tests/support/temp_registry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct DiskAudio {
    TempFolder folder;
    std::filesystem::path file;
    std::optional<std::string> previousDriver;

    DiskAudio();   // closes the player and points the disk driver at `file`
    ~DiskAudio();  // closes the player and restores the driver
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    // Closes the player (flushing the file) and returns the samples that reached the device.
    std::vector<std::int16_t> samples();
};

// The 16-bit samples of a disk driver's file, as far as it has been written.
std::vector<std::int16_t> samplesIn(const std::filesystem::path& file);

// The stretch from the first to the last sample louder than `threshold`; nullopt for silence.
struct Stretch {
    std::size_t first = 0;
    std::size_t last = 0;  // one past the end
};
std::optional<Stretch> soundStretch(const std::vector<std::int16_t>& samples, int threshold = 500);

// The pitch of `count` samples from `first`, at `rate`, from their zero crossings.
double pitchAt(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t count, int rate);

// A mono 16-bit WAV image of a sine tone.
std::vector<std::uint8_t> toneImage(double hz, double seconds, int rate = 22050);

}  // namespace testing_support
