#include "platform/speech_audio.h"

#include "platform/audio_noise.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

namespace speech_audio {
namespace {

constexpr int SilenceThreshold = 300;   // below this a leading sample counts as silence
constexpr int WordWindowMs = 15;        // a word starting within this is waited for on pause
constexpr int FadeMs = 5;

struct Utterance {
    std::vector<std::int16_t> samples;
    std::vector<std::size_t> wordStarts;  // sample indexes into samples
    std::size_t played = 0;
    std::size_t stopAt = SIZE_MAX;        // playback ends here (set by pause)
    std::size_t trimmed = 0;              // leading samples dropped as silence
    bool leading = true;
    bool finished = true;
    bool tookFirst = false;
    std::chrono::steady_clock::time_point firstSample{};
};

std::mutex lock;
std::condition_variable soundReady;  // samples arrived or the utterance is finished
Utterance current;
SDL_AudioDeviceID device = 0;
bool usable = false;  // the audio subsystem started
int rate = 22050;
std::chrono::steady_clock::time_point lastHeard{};
// Longer than the device's buffer takes to play: the tail of an utterance whose last sample has
// been taken is heard before the device closes.
constexpr auto RestAfter = std::chrono::milliseconds(30);

std::size_t playableEnd(const Utterance& u) {
    return std::min(u.samples.size(), u.stopAt);
}

void fill(void*, Uint8* stream, int length) {
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    std::size_t wanted = static_cast<std::size_t>(length) / 2;
    std::lock_guard guard(lock);
    std::size_t end = playableEnd(current);
    std::size_t count = current.played < end ? std::min(wanted, end - current.played) : 0;
    if (count > 0) {
        std::copy_n(current.samples.data() + current.played, count, out);
        current.played += count;
        if (!current.tookFirst) {
            current.tookFirst = true;
            current.firstSample = std::chrono::steady_clock::now();
        }
    }
    std::fill(out + count, out + wanted, std::int16_t{0});
}

bool openDevice() {
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 128;  // about 6 ms: the next word starts sounding quickly
    want.callback = fill;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device != 0) SDL_PauseAudioDevice(device, 0);
    return device != 0;
}

void closeDevice() {
    if (device != 0) SDL_CloseAudioDevice(device);
    device = 0;
}

}  // namespace

bool open(int sampleRate) {
    rate = sampleRate;
    // voxhost handles its own signals; SDL would swallow SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audio_noise::quietSoundLibraries();
    // Opened once to learn that there is a device, and closed until there is something to hear.
    usable = openDevice();
    closeDevice();
    if (!usable) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return usable;
}

void close() {
    closeDevice();
    if (usable) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    usable = false;
}

void begin() {
    {
        std::lock_guard guard(lock);
        current = Utterance{};
        current.finished = false;
    }
    lastHeard = std::chrono::steady_clock::now();
}

// SDL keeps an open device's buffer full, of silence when there is nothing to play, and a new
// utterance would be heard only after it. So the device is closed once an utterance has been
// heard, and opened for the next one when its first sound is there: that sound is the first
// thing the device plays.
bool restWhenSilent() {
    if (device == 0) return true;
    auto now = std::chrono::steady_clock::now();
    if (isSpeaking()) lastHeard = now;
    else if (now - lastHeard > RestAfter) closeDevice();
    return device == 0;
}

void append(const std::int16_t* samples, std::size_t count) {
    if (!usable) return;
    std::lock_guard guard(lock);
    if (current.leading) {
        std::size_t skip = 0;
        while (skip < count && std::abs(samples[skip]) < SilenceThreshold) ++skip;
        current.trimmed += skip;
        samples += skip;
        count -= skip;
        if (count == 0) return;
        current.leading = false;
    }
    current.samples.insert(current.samples.end(), samples, samples + count);
    soundReady.notify_all();
}

void markWord(int audioPositionMs) {
    if (!usable) return;
    std::lock_guard guard(lock);
    std::size_t at = static_cast<std::size_t>(audioPositionMs) * rate / 1000;
    current.wordStarts.push_back(at > current.trimmed ? at - current.trimmed : 0);
}

void finish() {
    std::lock_guard guard(lock);
    current.finished = true;
    soundReady.notify_all();
}

void waitForSound() {
    std::unique_lock guard(lock);
    soundReady.wait(guard, [] { return current.finished || !current.samples.empty(); });
    if (current.samples.empty() || device != 0) return;
    guard.unlock();
    bool opened = openDevice();
    guard.lock();
    if (!opened) current.stopAt = 0;  // no device now: the utterance is dropped, not waited for
}

void pause() {
    std::lock_guard guard(lock);
    std::size_t from = current.played;
    std::size_t window = static_cast<std::size_t>(rate) * WordWindowMs / 1000;
    auto next = std::lower_bound(current.wordStarts.begin(), current.wordStarts.end(), from);
    if (next != current.wordStarts.end() && *next - from <= window) {
        current.stopAt = *next;
        return;
    }
    std::size_t fade = static_cast<std::size_t>(rate) * FadeMs / 1000;
    std::size_t end = std::min(current.samples.size(), from + fade);
    for (std::size_t i = from; i < end; ++i)
        current.samples[i] = static_cast<std::int16_t>(current.samples[i] * (end - i) / (fade + 1));
    current.stopAt = end;
}

bool isSpeaking() {
    std::lock_guard guard(lock);
    if (!usable) return false;
    return !current.finished || current.played < playableEnd(current);
}

std::chrono::steady_clock::time_point firstSampleTime() {
    std::lock_guard guard(lock);
    return current.firstSample;
}

}  // namespace speech_audio
