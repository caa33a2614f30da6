#include "platform/audio_player.h"
#include "tests/support/disk_audio.h"
#include "platform/wav_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_support::DiskAudio;
using testing_support::pitchAt;
using testing_support::soundStretch;
using testing_support::toneImage;

constexpr int Rate = audio_player::DeviceRate;

double seconds(std::size_t samples) {
    return static_cast<double>(samples) / Rate;
}

double elapsedSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The pitch over 50 ms starting `at` seconds into the stretch that sounded.
double pitchInto(const std::vector<std::int16_t>& out, std::size_t first, double at) {
    return pitchAt(out, first + static_cast<std::size_t>(at * Rate), Rate / 20, Rate);
}

// A WAV image of any PCM layout, for the conversions: an interleaved sine on every channel.
std::vector<std::uint8_t> pcmImage(int channels, int bits, int rate, double hz, double secs) {
    auto put = [](std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto frames = static_cast<std::uint32_t>(secs * rate);
    std::uint32_t dataSize = frames * channels * (bits / 8);
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
    put(out, 36 + dataSize, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, channels, 2);
    put(out, rate, 4);
    put(out, rate * channels * bits / 8, 4);
    put(out, channels * bits / 8, 2);
    put(out, bits, 2);
    for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
    put(out, dataSize, 4);
    for (std::uint32_t f = 0; f < frames; ++f) {
        double s = 0.4 * std::sin(2 * std::numbers::pi * hz * f / rate);
        for (int c = 0; c < channels; ++c)
            put(out, bits == 8 ? static_cast<std::uint32_t>(128 + 127 * s)
                               : static_cast<std::uint16_t>(static_cast<std::int16_t>(32767 * s)), bits / 8);
    }
    return out;
}

TEST(AudioPlayer, SyncPlayReachesTheDeviceAndReturnsWhenTheSoundEnds) {
    DiskAudio disk;
    auto start = Clock::now();
    EXPECT_TRUE(audio_player::play(toneImage(440, 0.4), true));
    double waited = elapsedSince(start);
    EXPECT_GE(waited, 0.35);
    EXPECT_LT(waited, 1.0);
    auto out = disk.samples();
    auto stretch = soundStretch(out);
    ASSERT_TRUE(stretch);
    EXPECT_NEAR(seconds(stretch->last - stretch->first), 0.4, 0.03);
    EXPECT_NEAR(pitchInto(out, stretch->first, 0.1), 440, 25);
}

TEST(AudioPlayer, NewSoundCutsThePlayingOne) {
    DiskAudio disk;
    auto start = Clock::now();
    ASSERT_TRUE(audio_player::play(toneImage(440, 1.0), false));
    EXPECT_LT(elapsedSince(start), 0.2);  // asynchronous: back at once
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(audio_player::play(toneImage(880, 0.3), true));
    auto out = disk.samples();
    auto stretch = soundStretch(out);
    ASSERT_TRUE(stretch);
    double heard = seconds(stretch->last - stretch->first);
    EXPECT_GT(heard, 0.4);
    EXPECT_LT(heard, 0.9);  // far shorter than both sounds together (1.3 s)
    EXPECT_NEAR(pitchInto(out, stretch->first, 0.05), 440, 25);
    EXPECT_NEAR(pitchInto(out, stretch->first, heard - 0.15), 880, 40);
}

TEST(AudioPlayer, ImageMayChangeAndBeFreedWhilePlaying) {
    DiskAudio disk;
    auto image = std::make_unique<std::vector<std::uint8_t>>(toneImage(440, 0.4));
    ASSERT_TRUE(audio_player::play(*image, false));
    std::fill(image->begin(), image->end(), std::uint8_t{0x5A});
    image.reset();
    std::this_thread::sleep_for(800ms);
    auto out = disk.samples();
    auto stretch = soundStretch(out);
    ASSERT_TRUE(stretch);
    EXPECT_NEAR(seconds(stretch->last - stretch->first), 0.4, 0.03);
    EXPECT_NEAR(pitchInto(out, stretch->first, 0.3), 440, 25);
}

// Idle, the device is fed no more silence (its thread sleeps instead of waking for every buffer),
// and the next sound still starts at once and plays whole.
TEST(AudioPlayer, AnIdleDeviceTakesNothingUntilTheNextSound) {
    DiskAudio disk;
    ASSERT_TRUE(audio_player::play(toneImage(440, 0.1), true));
    std::this_thread::sleep_for(1s);
    auto idleSize = std::filesystem::file_size(disk.file);
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(std::filesystem::file_size(disk.file), idleSize);  // 600 ms of real time: 53 KB more
    auto start = Clock::now();
    ASSERT_TRUE(audio_player::play(toneImage(880, 0.3), true));
    EXPECT_LT(elapsedSince(start), 0.6);
    auto out = disk.samples();
    ASSERT_GT(out.size(), idleSize / 2);
    auto stretch = soundStretch({out.begin() + static_cast<std::ptrdiff_t>(idleSize / 2), out.end()});
    ASSERT_TRUE(stretch);
    EXPECT_LT(seconds(stretch->first), 0.05);
    EXPECT_NEAR(seconds(stretch->last - stretch->first), 0.3, 0.03);
    EXPECT_NEAR(pitchInto(out, idleSize / 2 + stretch->first, 0.1), 880, 40);
}

// Sounds are converted once and remembered by their content, never by where the image lies.
TEST(AudioPlayer, AnImageChangedInPlacePlaysItsNewSound) {
    DiskAudio disk;
    std::vector<std::uint8_t> image = toneImage(440, 0.2);
    ASSERT_TRUE(audio_player::play(image, true));
    ASSERT_TRUE(audio_player::play(image, true));
    std::vector<std::uint8_t> higher = toneImage(880, 0.2);
    ASSERT_EQ(higher.size(), image.size());
    std::copy(higher.begin(), higher.end(), image.begin());
    ASSERT_TRUE(audio_player::play(image, true));
    auto out = disk.samples();
    auto stretch = soundStretch(out);
    ASSERT_TRUE(stretch);
    double heard = seconds(stretch->last - stretch->first);
    EXPECT_NEAR(pitchInto(out, stretch->first, 0.05), 440, 25);
    EXPECT_NEAR(pitchInto(out, stretch->first, heard - 0.1), 880, 40);
}

// Other layouts are converted to the device's: the pitch and the length stay.
TEST(AudioPlayer, ConvertsEveryPcmLayout) {
    struct Case {
        int channels, bits, rate;
    };
    for (Case c : {Case{2, 8, 11025}, Case{1, 8, 22050}, Case{2, 16, 48000}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bit, " << c.rate << " Hz");
        DiskAudio disk;
        ASSERT_TRUE(audio_player::play(pcmImage(c.channels, c.bits, c.rate, 660, 0.25), true));
        auto out = disk.samples();
        auto stretch = soundStretch(out);
        ASSERT_TRUE(stretch);
        EXPECT_NEAR(seconds(stretch->last - stretch->first), 0.25, 0.03);
        EXPECT_NEAR(pitchInto(out, stretch->first, 0.1), 660, 30);
    }
}

// Found by fuzzing: one 8-bit sample at 192 kHz converts to less than one sample of the device.
TEST(AudioPlayer, AnImageThatConvertsToNoSamplesIsSilentAndReturnsAtOnce) {
    DiskAudio disk;
    auto start = Clock::now();
    EXPECT_TRUE(audio_player::play(pcmImage(1, 8, 192000, 440, 1.5 / 192000), true));
    EXPECT_LT(elapsedSince(start), 0.5);
    EXPECT_FALSE(soundStretch(disk.samples()));
}

TEST(AudioPlayer, GarbagePlaysNothingAndLeavesTheSoundPlaying) {
    DiskAudio disk;
    std::vector<std::uint8_t> truncated = toneImage(440, 0.1);
    truncated.resize(truncated.size() / 2);  // the data chunk claims more than is there
    std::vector<std::uint8_t> floatFormat = toneImage(440, 0.1);
    floatFormat[20] = 3;  // IEEE float, not PCM
    const std::vector<std::vector<std::uint8_t>> garbage{
        {}, {'R', 'I', 'F', 'F'}, std::vector<std::uint8_t>(5000, 0x91), truncated, floatFormat,
        toneImage(440, 2.0, 1), pcmImage(9, 16, 22050, 440, 0.1)};
    ASSERT_TRUE(audio_player::play(toneImage(440, 0.5), false));
    for (const auto& image : garbage) EXPECT_FALSE(audio_player::play(image, true));
    std::this_thread::sleep_for(800ms);
    auto stretch = soundStretch(disk.samples());
    ASSERT_TRUE(stretch);
    EXPECT_NEAR(seconds(stretch->last - stretch->first), 0.5, 0.03);
}

// Found by the fuzzer: 28 bytes of 8-bit sound at 45073 Hz, after a LIST chunk, convert to no
// sample at all; that once copied from a null pointer. It is silence now, and still plays.
TEST(AudioPlayer, ASoundThatConvertsToNoSampleIsSilence) {
    const std::vector<std::uint8_t> image{
        0x52, 0x49, 0x46, 0x46, 0x58, 0x00, 0x00, 0x00, 0x57, 0x41, 0x56, 0x45, 0x66, 0x6D, 0x74, 0x20,
        0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x11, 0xB0, 0x00, 0x00, 0x22, 0x56, 0x00, 0x00,
        0x02, 0x00, 0x10, 0x00, 0x4C, 0x49, 0x53, 0x54, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63, 0x00,
        0x64, 0x61, 0x74, 0x61, 0x1C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01,
        0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00,
        0x00, 0x01, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01};
    auto samples = audio_player::convert(image);
    ASSERT_TRUE(samples);
    EXPECT_LE(samples->size(), 28u);
    DiskAudio disk;
    EXPECT_TRUE(audio_player::play(image, true));
}

TEST(AudioPlayer, WithoutAudioDeviceEverySoundIsSkippedAtOnce) {
    DiskAudio disk;  // restores the driver afterwards
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto start = Clock::now();
    EXPECT_FALSE(audio_player::play(toneImage(440, 2.0), true));
    EXPECT_FALSE(audio_player::play(toneImage(440, 2.0), false));
    EXPECT_LT(elapsedSince(start), 0.5);
}

}  // namespace
