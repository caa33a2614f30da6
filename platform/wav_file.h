#pragma once
// RIFF PCM WAV images: building them from samples and reading their format back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wav_file {

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::size_t dataOffset = 0;  // first byte of the samples
    std::size_t dataSize = 0;    // bytes of samples
};

std::vector<std::uint8_t> buildMono16(int sampleRate, const std::vector<std::int16_t>& samples);
bool writeMono16(const std::string& file, int sampleRate, const std::vector<std::int16_t>& samples);
// nullopt unless the image is a PCM WAV whose chunks lie within it.
std::optional<Format> parse(const std::uint8_t* image, std::size_t size);

}  // namespace wav_file
