/*
 * Builds a mono 16-bit PCM WAV image in memory, writes such an image to disk, and finds the format
 * and sample range in an existing one. Numbers are assembled and split byte by byte, low byte
 * first, so the host's byte order plays no part. The parser returns an offset into the caller's
 * buffer and copies no samples.
 */
#include "platform/wav_file.h"

#include <cstdio>
#include <cstring>

namespace wav_file {
namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::uint32_t get32(const std::uint8_t* p) {
    // The top byte is made unsigned before its shift, as 0x80 << 24 does not fit in a 32-bit int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::vector<std::uint8_t> buildMono16(int sampleRate, const std::vector<std::int16_t>& samples) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: the 44-byte header less 8 gives 36.
    put32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, at two bytes per sample: 22050 Hz gives 44100.
    put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataSize);
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool writeMono16(const std::string& file, int sampleRate, const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> image = buildMono16(sampleRate, samples);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(image.data(), 1, image.size(), f) == image.size();
    // fclose writes out what is still buffered, so a full disk may show only here.
    return (std::fclose(f) == 0) && ok;
}

std::optional<Format> parse(const std::uint8_t* image, std::size_t size) {
    if (size < 12 || std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0)
        return std::nullopt;
    Format format;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= size) {
        std::size_t chunk = get32(image + at + 4);
        const std::uint8_t* body = image + at + 8;
        // Compared with the bytes left, because adding a huge chunk size to the offset could wrap
        // with a 32-bit size_t. The loop condition keeps the subtraction from going below zero.
        if (chunk > size - at - 8) return std::nullopt;
        if (std::memcmp(image + at, "fmt ", 4) == 0 && chunk >= 16) {
            if (get16(body) != 1) return std::nullopt;
            format.channels = get16(body + 2);
            format.sampleRate = static_cast<int>(get32(body + 4));
            format.bitsPerSample = get16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(image + at, "data", 4) == 0 && haveFormat) {
            // Reached only once a fmt chunk has been read; an earlier data chunk is skipped like
            // an unknown one.
            format.dataOffset = at + 8;
            format.dataSize = chunk;
            bool sane = format.channels > 0 && format.sampleRate > 0 &&
                        (format.bitsPerSample == 8 || format.bitsPerSample == 16);
            return sane ? std::optional(format) : std::nullopt;
        }
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + chunk + (chunk & 1);
    }
    return std::nullopt;
}

}  // namespace wav_file
