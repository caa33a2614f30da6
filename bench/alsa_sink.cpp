#include "bench/alsa_sink.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace bench {

using Clock = std::chrono::steady_clock;

namespace {

constexpr int SilenceThreshold = 300;

}  // namespace

// Reads one writer's samples as they come and notes the first loud one after it is armed.
struct SoundPipe {
    std::string writer;
    int fd = -1;
    std::atomic<bool> running{true};
    std::mutex lock;
    bool armed = false;
    Clock::time_point heardAt{};
    std::thread reader;

    void read() {
        std::int16_t samples[4096];
        while (running) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            ssize_t n = ::read(fd, samples, sizeof samples);
            if (n <= 0) continue;
            auto now = Clock::now();
            std::lock_guard guard(lock);
            for (ssize_t i = 0; armed && i < n / 2; ++i)
                if (std::abs(samples[i]) > SilenceThreshold) {
                    heardAt = now;
                    armed = false;
                }
        }
    }
};

namespace {

SoundPipe* pipeOf(const AlsaSink& sink, const std::string& writer) {
    for (const auto& pipe : sink.pipes)
        if (pipe->writer == writer) return pipe.get();
    return nullptr;
}

// The device drops what it is given (null) after the file plugin has written it to the pipe.
void writeConfiguration(const std::filesystem::path& folder) {
    std::ofstream(folder / ".asoundrc") << "pcm.!default { type file; slave.pcm \"null\"; format \"raw\";\n"
                                           "  file \"" << (folder / "all.pipe").string() << "\" }\n";
}

}  // namespace

AlsaSink::AlsaSink(const std::filesystem::path& sinkFolder) : folder(sinkFolder) {
    writeConfiguration(folder);
    listen("all");
}

AlsaSink::~AlsaSink() {
    for (auto& pipe : pipes) {
        pipe->running = false;
        pipe->reader.join();
        ::close(pipe->fd);
    }
}

void AlsaSink::listen(const std::string& writer) {
    auto pipe = std::make_unique<SoundPipe>();
    pipe->writer = writer;
    std::filesystem::path path = folder / (writer + ".pipe");
    ::mkfifo(path.c_str(), 0600);
    pipe->fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);  // never sees the pipe's end
    SoundPipe* raw = pipe.get();
    pipe->reader = std::thread([raw] { raw->read(); });
    pipes.push_back(std::move(pipe));
}

void AlsaSink::arm(const std::string& writer) {
    if (SoundPipe* pipe = pipeOf(*this, writer)) {
        std::lock_guard guard(pipe->lock);
        pipe->armed = true;
    }
}

double AlsaSink::heardAfter(const std::string& writer, Clock::time_point since, std::chrono::milliseconds limit) {
    SoundPipe* pipe = pipeOf(*this, writer);
    for (auto deadline = Clock::now() + limit; pipe && Clock::now() < deadline;) {
        {
            std::lock_guard guard(pipe->lock);
            if (!pipe->armed) return std::chrono::duration<double, std::milli>(pipe->heardAt - since).count();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

}  // namespace bench
