#pragma once
// The layout of the sound-effects archive "efc.dat": the 15 WAV images of effects 1..15 stored one
// after another, each byte of an image increased by that effect's offset (modulo 256). The tool
// that writes the archive and loadEffects both read these tables, so they always agree.

#include <array>
#include <cstddef>
#include <cstdint>

namespace sound {

constexpr int EffectCount = 15;

// Byte length of each effect's WAV image, header included.
constexpr std::array<std::size_t, EffectCount> EffectLengths{
    7724, 58924, 30764, 30764, 46636, 30440, 137260, 8428,
    28716, 4012, 19756, 24710, 81708, 46892, 52892,
};

// The byte added to every byte of each effect's image.
constexpr std::array<std::uint8_t, EffectCount> EffectOffsets{
    90, 19, 199, 46, 145, 107, 244, 56, 173, 7, 130, 79, 233, 28, 182,
};

// Where effect `effect` (1..15) starts in the archive; effectStart(16) is the archive's length.
constexpr std::size_t effectStart(int effect) {
    std::size_t at = 0;
    for (int i = 1; i < effect; ++i) at += EffectLengths[static_cast<std::size_t>(i - 1)];
    return at;
}

constexpr std::size_t EffectArchiveSize = effectStart(EffectCount + 1);
static_assert(EffectArchiveSize == 609626);
static_assert(effectStart(13) == 428134);

}  // namespace sound
