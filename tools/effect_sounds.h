#pragma once
// The fifteen sound effects of parlomat, synthesised: each a mono 16-bit WAV image of exactly the
// length that the archive table gives for it.

#include "common/effect_archive_layout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace effect_sounds {

constexpr int SampleRate = 22050;

using Image = std::vector<std::uint8_t>;

// The WAV image of effect 1..15.
Image effectImage(int effect);
std::array<Image, sound::EffectCount> allEffectImages();

}  // namespace effect_sounds
