#pragma once
// WAV images played from memory on the program's one audio device, as sndPlaySound with
// SND_MEMORY does: a new sound stops the one playing (the last one wins), and a synchronous call
// returns when its sound has ended. The device is opened on first use. Without an audio device
// every sound is skipped at once.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace audio_player {

// The device plays mono 16-bit samples at this rate; every image is converted to it.
constexpr int DeviceRate = 44100;

// Starts the image's sound, stopping the one playing. With `wait` it returns when the sound has
// ended (never much later than its length), otherwise at once. The image is copied, so the
// caller may change or free it as soon as this returns. False when the image is not a PCM WAV
// image or there is no audio device; nothing is played then.
bool play(std::span<const std::uint8_t> image, bool wait);

// The image's samples as the device plays them (mono, 16 bit, DeviceRate); nullopt when the
// image is not a PCM WAV image of a rate and channel count a sound can have.
std::optional<std::vector<std::int16_t>> convert(std::span<const std::uint8_t> image);

// Stops the sound and closes the device; the next play opens it again.
void close();

// Opens the device now when it is not open; false when there is no audio output.
bool deviceAvailable();

}  // namespace audio_player
