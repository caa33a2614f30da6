// A WAV image as the sound effects archive or a damaged copy of it may hold: parsed, and converted
// to the player's device format. A parsed image never points outside itself, and the converted
// sound is as long as the image says, never more.

#include "platform/audio_player.h"
#include "platform/wav_file.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool property) {
    if (!property) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto format = wav_file::parse(data, size);
    if (format) check(format->dataOffset <= size && format->dataSize <= size - format->dataOffset);
    auto samples = audio_player::convert({data, size});
    if (!samples) return 0;
    check(format.has_value());
    std::size_t frames = format->dataSize / static_cast<std::size_t>(format->channels * format->bitsPerSample / 8);
    // The device's rate over the image's, with room for the converter's rounding.
    double longest = static_cast<double>(frames) * audio_player::DeviceRate / format->sampleRate + 64;
    check(static_cast<double>(samples->size()) <= longest);
    return 0;
}
