#pragma once
// The uninstaller's own sounds as WAV images: a farewell tune of 6.4 s (resource 811), a chime of
// 0.8 s half-way through the removal (810) and a click of a few milliseconds (710).

#include <cstdint>
#include <vector>

namespace uninstaller_sounds {

constexpr int SampleRate = 22050;

std::vector<std::uint8_t> farewellTune();
std::vector<std::uint8_t> halfwayChime();
std::vector<std::uint8_t> click();

}  // namespace uninstaller_sounds
