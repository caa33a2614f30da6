#include "parlomat/speech/sound_effects.h"

#include "platform/audio_player.h"
#include "common/effect_archive_layout.h"
#include "common/program_resources.h"
#include "platform/resources.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sound {
namespace {

std::vector<std::uint8_t> readArchive(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("File open error... " + file);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad() || bytes.size() < EffectArchiveSize)
        throw std::runtime_error("Read error in " + file + ": it holds " + std::to_string(bytes.size()) +
                                 " bytes, the sound effects need " + std::to_string(EffectArchiveSize) + ".");
    return bytes;
}

}  // namespace

std::vector<std::uint8_t>& stream(SoundStreams& streams, int n) {
    return streams.images.at(static_cast<std::size_t>(n - 1));
}

const std::vector<std::uint8_t>& stream(const SoundStreams& streams, int n) {
    return streams.images.at(static_cast<std::size_t>(n - 1));
}

void loadEffects(SoundStreams& streams, const std::string& file) {
    std::vector<std::uint8_t> archive = readArchive(file);
    for (int effect = 1; effect <= EffectCount; ++effect) {
        auto index = static_cast<std::size_t>(effect - 1);
        auto first = archive.begin() + static_cast<std::ptrdiff_t>(effectStart(effect));
        std::vector<std::uint8_t>& image = stream(streams, effect);
        image.assign(first, first + static_cast<std::ptrdiff_t>(EffectLengths[index]));
        for (std::uint8_t& byte : image) byte = static_cast<std::uint8_t>(byte - EffectOffsets[index]);
    }
}

void loadMusic(SoundStreams& streams) {
    auto music = resources::find(resources::MusicResource);
    stream(streams, SfxMusic).assign(music.begin(), music.end());
}

void playEffect(const SoundStreams& streams, int n, int mode) {
    if (n < 1 || n > StreamCount || (mode != PlaySync && mode != PlayAsync)) return;
    const std::vector<std::uint8_t>& image = stream(streams, n);
    if (!image.empty()) audio_player::play(image, mode == PlaySync);
}

}  // namespace sound
