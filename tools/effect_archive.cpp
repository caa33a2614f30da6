/*
 * Joins the images without header or separator, so their lengths are not recorded.
 */
#include "tools/effect_archive.h"

namespace effect_archive {

std::vector<std::uint8_t> encode(const std::array<Image, sound::EffectCount>& images, const Offsets& offsets) {
    std::vector<std::uint8_t> out;
    // The cast wraps: 250 with offset 10 becomes 4.
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::uint8_t byte : images[i]) out.push_back(static_cast<std::uint8_t>(byte + offsets[i]));
    return out;
}

}  // namespace effect_archive
