/*
 * Fills the numbered in-memory streams and hands them to the audio player. loadEffects reads and
 * checks the whole archive, then cuts it into images and undoes each one's byte offset; loadMusic
 * copies a resource into a stream of its own. playEffect reads the same streams, so a sound stays
 * silent until its loader has run.
 */
#include "parlomat/speech/sound_effects.h"

#include "platform/audio_player.h"
#include "common/effect_archive_layout.h"
#include "common/program_resources.h"
#include "platform/resources.h"

#include "platform/file_io.h"

#include <stdexcept>

namespace sound {
namespace {

// Room for an archive with something appended, never for an endless or enormous file.
constexpr std::size_t LargestArchive = 2 * EffectArchiveSize;

std::string readArchive(const std::string& file) {
    auto read = file_io::readFile(file, LargestArchive);
    if (read.error == file_io::ReadError::Missing) throw std::runtime_error("File open error... " + file);
    if (read.error != file_io::ReadError::None)
        throw std::runtime_error("File open error... " + file + " " + file_io::describe(read.error) + ".");
    const std::string& bytes = read.bytes;
    if (bytes.size() < EffectArchiveSize)
        throw std::runtime_error("Read error in " + file + ": it holds " + std::to_string(bytes.size()) +
                                 " bytes, the sound effects need " + std::to_string(EffectArchiveSize) + ".");
    // A member of a local is not moved implicitly; without std::move the archive would be copied.
    return std::move(read.bytes);
}

}  // namespace

// Stream n sits at index n - 1. For n = 0 the cast turns -1 into a huge index, so at() throws
// std::out_of_range.
std::vector<std::uint8_t>& stream(SoundStreams& streams, int n) {
    return streams.images.at(static_cast<std::size_t>(n - 1));
}

const std::vector<std::uint8_t>& stream(const SoundStreams& streams, int n) {
    return streams.images.at(static_cast<std::size_t>(n - 1));
}

void loadEffects(SoundStreams& streams, const std::string& file) {
    // Throws before any stream is touched, so a failed read leaves the old images in place.
    std::string archive = readArchive(file);
    for (int effect = 1; effect <= EffectCount; ++effect) {
        auto index = static_cast<std::size_t>(effect - 1);
        auto first = archive.begin() + static_cast<std::ptrdiff_t>(effectStart(effect));
        std::vector<std::uint8_t>& image = stream(streams, effect);
        image.assign(first, first + static_cast<std::ptrdiff_t>(EffectLengths[index]));
        // Each image has its own offset, and the subtraction wraps modulo 256: byte 3 with offset
        // 5 becomes 254.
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
