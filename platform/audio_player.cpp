#include "platform/audio_player.h"

#include "platform/audio_noise.h"
#include "platform/wav_file.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace audio_player {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int DeviceBufferSamples = 512;  // about 12 ms: a key's sound starts at once
// Rates and channel counts beyond these are no sound we play; an absurd rate would make the
// converted sound enormous.
constexpr int LowestRate = 4000, HighestRate = 192000, MostChannels = 8;
constexpr auto EndGrace = std::chrono::seconds(1);
// After this much silence SDL's thread sleeps in the callback until the next sound, instead of
// waking for every buffer while the program stands idle.
constexpr std::size_t SilenceBeforeSleep = DeviceRate / 20;

// The device and the sound it plays; the callback runs on SDL's audio thread.
struct Player {
    std::mutex lock;
    std::condition_variable ended;
    std::condition_variable soundCame;  // a new sound, or the device closes
    std::vector<std::int16_t> samples;  // the current sound, in the device's format
    std::size_t played = 0;
    std::uint64_t soundNumber = 0;      // counts sounds started, so a wait sees it was replaced
    bool finished = true;               // the device has taken all of the current sound
    SDL_AudioDeviceID device = 0;
    bool unavailable = false;           // opening failed; not tried again until close
    // Whether the callback may sleep: SDL's own thread calls it for most drivers, but PipeWire
    // and JACK call it from the sound server's cycle, which must never wait on us.
    bool maySleep = false;
    bool closing = false;
    std::size_t silentSamples = 0;      // given to the device since the last sound ended

    // A callback asleep holds SDL's lock of the device, which closing it takes: it is woken first.
    void closeDevice() {
        {
            std::lock_guard guard(lock);
            closing = true;
        }
        soundCame.notify_one();
        SDL_CloseAudioDevice(device);
        std::lock_guard guard(lock);
        closing = false;
        device = 0;
    }

    ~Player() {
        if (device != 0) closeDevice();
    }
};

Player player;

// A sound converted once: resampling takes longer than a key's picture, and a program plays the
// same few sounds again and again. Only the loop's thread plays.
struct Converted {
    std::size_t hash = 0;
    std::vector<std::uint8_t> image;
    std::vector<std::int16_t> samples;
};
constexpr std::size_t MostRemembered = 64;
std::vector<Converted> remembered;

std::optional<std::vector<std::int16_t>> convertedOnce(std::span<const std::uint8_t> image) {
    std::size_t hash = std::hash<std::string_view>{}({reinterpret_cast<const char*>(image.data()), image.size()});
    for (const Converted& known : remembered)
        if (known.hash == hash && std::ranges::equal(known.image, image)) return known.samples;
    auto samples = convert(image);
    if (!samples) return samples;
    if (remembered.size() >= MostRemembered) remembered.clear();
    remembered.push_back({hash, {image.begin(), image.end()}, *samples});
    return samples;
}

void fill(void*, Uint8* stream, int length) {
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    std::size_t wanted = static_cast<std::size_t>(length) / 2;
    std::unique_lock guard(player.lock);
    if (player.maySleep && player.silentSamples >= SilenceBeforeSleep)
        player.soundCame.wait(guard, [] { return player.closing || !player.finished; });
    std::size_t count = std::min(wanted, player.samples.size() - player.played);
    std::copy_n(player.samples.data() + player.played, count, out);
    std::fill(out + count, out + wanted, std::int16_t{0});
    player.played += count;
    player.silentSamples = count == 0 ? player.silentSamples + wanted : 0;
    // Called again with nothing left: the last samples have gone to the device.
    if (count == 0 && !player.finished) {
        player.finished = true;
        player.ended.notify_all();
    }
}

// The drivers whose callback runs on SDL's own audio thread.
bool callbackOnOwnThread(const char* driver) {
    for (std::string_view own : {"alsa", "pulseaudio", "dummy", "disk", "dsp", "sndio"})
        if (driver && own == driver) return true;
    return false;
}

bool openDevice() {
    if (player.device != 0) return true;
    if (player.unavailable) return false;
    player.unavailable = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audio_noise::quietSoundLibraries();
    SDL_AudioSpec want{};
    want.freq = DeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = DeviceBufferSamples;
    want.callback = fill;
    player.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (player.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    player.unavailable = false;
    player.maySleep = callbackOnOwnThread(SDL_GetCurrentAudioDriver());
    player.silentSamples = 0;
    SDL_PauseAudioDevice(player.device, 0);
    return true;
}

void waitForEnd(std::uint64_t soundNumber, std::size_t sampleCount) {
    auto length = std::chrono::microseconds(sampleCount * 1'000'000 / DeviceRate);
    std::unique_lock guard(player.lock);
    player.ended.wait_until(guard, Clock::now() + length + EndGrace,
                            [&] { return player.soundNumber != soundNumber || player.finished; });
}

}  // namespace

std::optional<std::vector<std::int16_t>> convert(std::span<const std::uint8_t> image) {
    auto format = wav_file::parse(image.data(), image.size());
    if (!format || format->sampleRate < LowestRate || format->sampleRate > HighestRate ||
        format->channels > MostChannels)
        return std::nullopt;
    SDL_AudioFormat source = format->bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    std::size_t frame = static_cast<std::size_t>(format->channels * format->bitsPerSample / 8);
    std::size_t bytes = format->dataSize - format->dataSize % frame;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source, static_cast<Uint8>(format->channels), format->sampleRate,
                          AUDIO_S16SYS, 1, DeviceRate) < 0)
        return std::nullopt;
    if (bytes == 0) return std::vector<std::int16_t>{};
    std::vector<Uint8> work(bytes * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), image.data() + format->dataOffset, bytes);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
    std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
    // A very short sound may convert to no sample at all.
    std::vector<std::int16_t> samples(converted / 2);
    if (!samples.empty()) std::memcpy(samples.data(), work.data(), samples.size() * 2);
    return samples;
}

bool deviceAvailable() {
    return openDevice();
}

bool play(std::span<const std::uint8_t> image, bool wait) {
    auto samples = convertedOnce(image);
    if (!samples || !openDevice()) return false;
    std::size_t count = samples->size();
    std::uint64_t soundNumber = 0;
    {
        std::lock_guard guard(player.lock);
        std::swap(player.samples, *samples);  // the old sound is freed below, outside the lock
        player.played = 0;
        player.finished = false;
        soundNumber = ++player.soundNumber;
    }
    player.soundCame.notify_one();
    samples.reset();
    if (wait) waitForEnd(soundNumber, count);
    return true;
}

void close() {
    if (player.device != 0) {
        player.closeDevice();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::lock_guard guard(player.lock);
    player.unavailable = false;
    player.samples.clear();
    player.played = 0;
    player.finished = true;
    ++player.soundNumber;
    player.ended.notify_all();
}

}  // namespace audio_player
