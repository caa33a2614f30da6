#include "bench/alsa_sink.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace bench {

using Clock = std::chrono::steady_clock;

namespace {

constexpr int SilenceThreshold = 300;
constexpr int Channels = 32;  // every sample spread over 32 channels: see writeConfiguration
constexpr int PipeBytes = 4096;     // the smallest pipe
constexpr double CardAheadMs = 2;   // the card's own queue when the pipe is read again
constexpr std::size_t HeaderBytes = 44;

// The device spreads each sample over 32 channels (route), so that the smallest pipe holds only
// about 3 ms at 22050 Hz, and hands them to the file plugin, which writes them into the pipe as a
// WAV stream (a header at each opening, with the rate) and drops them (null). Each sink of a folder
// adds its device.
void writeConfiguration(const std::filesystem::path& folder, const std::string& device) {
    std::string card = device + "_card";
    std::ofstream out(folder / ".asoundrc", std::ios::app);
    out << "pcm." << (device == "default" ? "!default" : device) << " { type route; slave { pcm \"" << card
        << "\"; channels " << Channels << " }";
    for (int c = 0; c < Channels; ++c) out << " ttable.0." << c << " 1";
    out << " }\npcm." << card << " { type file; slave.pcm \"null\"; format \"wav\"; file \""
        << (folder / (device + ".pipe")).string() << "\" }\n";
}

std::uint32_t little(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

}  // namespace

// Plays the stream on a card of its own: each sample is played when the ones before it have been,
// and the card reads the pipe again once it has only CardAheadMs left to play, so that a writer
// ahead of it waits for the pipe, as it would for a real card. The first loud sample after it is
// armed is noted at the moment it is played.
struct SoundPipe {
    int fd = -1;
    std::atomic<bool> running{true};
    std::mutex lock;
    bool armed = false;
    Clock::time_point heardAt{};
    std::thread reader;
    double bytesPerSecond = 22050.0 * 2 * Channels;
    Clock::time_point playedUntil{};

    void play(const std::uint8_t* bytes, std::size_t count, Clock::time_point now) {
        auto start = std::max(playedUntil, now);
        auto at = [&](std::size_t offset) {
            return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(offset / bytesPerSecond));
        };
        playedUntil = at(count);
        std::lock_guard guard(lock);
        for (std::size_t i = 0; armed && i + 1 < count; i += 2)
            if (std::abs(static_cast<std::int16_t>(little(bytes + i, 2))) > SilenceThreshold) {
                heardAt = at(i);
                armed = false;
            }
    }
    // A read takes all the pipe holds, so a header (written at once) is never split.
    void take(const std::uint8_t* bytes, std::size_t count, Clock::time_point now) {
        static constexpr std::uint8_t Riff[] = {'R', 'I', 'F', 'F'};
        const std::uint8_t* end = bytes + count;
        while (bytes < end) {
            const std::uint8_t* header = std::search(bytes, end, std::begin(Riff), std::end(Riff));
            bool whole = header + HeaderBytes <= end && std::equal(header + 8, header + 12, "WAVE");
            play(bytes, static_cast<std::size_t>((whole ? header : end) - bytes), now);
            if (!whole) return;
            bytesPerSecond = static_cast<double>(little(header + 28, 4));  // the header's byte rate
            bytes = header + HeaderBytes;
        }
    }
    void read() {
        std::uint8_t bytes[PipeBytes];
        while (running) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            auto now = Clock::now();
            if (playedUntil - now > std::chrono::duration<double, std::milli>(CardAheadMs)) continue;
            ssize_t n = ::read(fd, bytes, sizeof bytes);
            if (n > 0) take(bytes, static_cast<std::size_t>(n), now);
        }
    }
};

AlsaSink::AlsaSink(const std::filesystem::path& folder, const std::string& device)
    : pipe(std::make_unique<SoundPipe>()) {
    std::filesystem::path path = folder / (device + ".pipe");
    ::mkfifo(path.c_str(), 0600);
    pipe->fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);  // never sees the pipe's end
    ::fcntl(pipe->fd, F_SETPIPE_SZ, PipeBytes);
    writeConfiguration(folder, device);
    SoundPipe* raw = pipe.get();
    pipe->reader = std::thread([raw] { raw->read(); });
}

AlsaSink::~AlsaSink() {
    pipe->running = false;
    pipe->reader.join();
    ::close(pipe->fd);
}

void AlsaSink::arm() {
    std::lock_guard guard(pipe->lock);
    pipe->armed = true;
}

double AlsaSink::heardAfter(Clock::time_point since, std::chrono::milliseconds limit) {
    for (auto deadline = Clock::now() + limit; Clock::now() < deadline;) {
        {
            std::lock_guard guard(pipe->lock);
            if (!pipe->armed) return std::chrono::duration<double, std::milli>(pipe->heardAt - since).count();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

}  // namespace bench
