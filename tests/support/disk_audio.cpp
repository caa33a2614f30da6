/*
 * Sends the audio player's output to a raw file through SDL's environment variables and measures
 * what arrived. The player is closed at both switches of driver, so no device stays open across a
 * change. The free functions decode the file, find where the sound lies, estimate its pitch and
 * build a tone to play.
 */
#include "tests/support/disk_audio.h"

#include "platform/audio_player.h"
#include "platform/wav_file.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>

namespace testing_support {

DiskAudio::DiskAudio() : file(folder.path / "output.raw") {
    audio_player::close();
    // Copied into a string, because the setenv below may invalidate the pointer from getenv.
    if (const char* driver = std::getenv("SDL_AUDIODRIVER")) previousDriver = driver;
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
}

DiskAudio::~DiskAudio() {
    audio_player::close();
    ::unsetenv("SDL_DISKAUDIOFILE");
    if (previousDriver) ::setenv("SDL_AUDIODRIVER", previousDriver->c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
}

std::vector<std::int16_t> DiskAudio::samples() {
    audio_player::close();
    return samplesIn(file);
}

std::vector<std::int16_t> samplesIn(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An odd last byte is dropped: 5 bytes give 2 samples.
    std::vector<std::int16_t> out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                           (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
    return out;
}

std::optional<Stretch> soundStretch(const std::vector<std::int16_t>& samples, int threshold) {
    std::optional<Stretch> stretch;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) <= threshold) continue;
        // Quiet gaps inside stay included: 0, 600, 0, -700, 0 at threshold 500 gives first 1 and
        // last 4.
        if (!stretch) stretch = Stretch{i, i + 1};
        stretch->last = i + 1;
    }
    return stretch;
}

double pitchAt(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t count, int rate) {
    std::size_t crossings = 0;
    for (std::size_t i = first + 1; i < first + count && i < samples.size(); ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    // A sine crosses zero twice per period: 880 crossings in 22050 samples at rate 22050 give 440
    // Hz. The divisor is the full count, so the range must lie inside the samples and not be
    // empty.
    return crossings * rate / (2.0 * static_cast<double>(count));
}

std::vector<std::uint8_t> toneImage(double hz, double seconds, int rate) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(12000 * std::sin(2 * std::numbers::pi * hz * i / rate));
    return wav_file::buildMono16(rate, samples);
}

}  // namespace testing_support
