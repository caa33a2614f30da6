#pragma once
// The sound-effects archive "efc.dat": the images one after another, each byte increased by its
// effect's offset (modulo 256).

#include "common/effect_archive_layout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace effect_archive {

using Image = std::vector<std::uint8_t>;
using Offsets = std::array<std::uint8_t, sound::EffectCount>;

std::vector<std::uint8_t> encode(const std::array<Image, sound::EffectCount>& images,
                                 const Offsets& offsets = sound::EffectOffsets);

}  // namespace effect_archive
