#pragma once
// The built-in music (resource 20): a short tune with melody, arpeggiated chords and bass, as a
// mono 16-bit 11025 Hz WAV image of exactly 424,074 bytes (about 19.2 seconds).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace music {

constexpr int SampleRate = 11025;
constexpr std::size_t ImageBytes = 424074;

std::vector<std::uint8_t> musicImage();

}  // namespace music
