/*
 * Runs a speech service in a folder of its own and hears what it plays through a named pipe. The
 * constructor makes the pipe, starts a reader thread, forks the service and polls its socket until
 * it answers. The thread turns raw samples into a list of stretch starts, while the test's side
 * asks for positions, sounds or quiet. Both sides share the counters, times and list under one
 * mutex, and the waiting methods poll them with short sleeps.
 */
#include "tests/support/speech_dispatcher.h"

#include "tests/support/unix_socket.h"
#include "tests/support/voxhost_process.h"
#include "tests/support/xvfb_server.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int SilenceThreshold = 300;
constexpr auto Pause = 30ms;  // less silence than this belongs to the same stretch of sound
// Silent samples that end a stretch, whenever they were read: more than the pauses between words,
// less than the silence that ends an utterance.
constexpr std::uint64_t SilentRun = 22050 / 10;
constexpr auto Quiet = 150ms;
constexpr auto StartLimit = 20s;  // the service loads both modules, slow on a busy machine
constexpr const char* SystemConfiguration = "/etc/speech-dispatcher";

// The system's configuration with both modules, the output into ALSA's default device, and a
// default device that writes into `pipe`.
void configure(const fs::path& home, const fs::path& pipe) {
    fs::copy(SystemConfiguration, home / "conf", fs::copy_options::recursive);
    std::ofstream(home / "conf" / "speechd.conf", std::ios::app)
        << "AudioOutputMethod \"alsa\"\nAudioALSADevice \"default\"\nDefaultModule espeak-ng\n"
           "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
           "AddModule \"flite\" \"sd_flite\" \"flite.conf\"\n";
    // ALSA reads this file from HOME, which startDispatcher() sets to the same folder. The null
    // slave needs no sound device, while the file plugin writes the raw samples into the pipe.
    std::ofstream(home / ".asoundrc") << "pcm.!default { type file; slave.pcm \"null\"; file \"" << pipe.string()
                                       << "\"; format \"raw\" }\n";
}

pid_t startDispatcher(const fs::path& home, const fs::path& socket) {
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    // With -s the service stays in the foreground, so pid is the service itself and can be
    // signalled and reaped. With -t 0 it does not leave for want of clients.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execlp("speech-dispatcher", "speech-dispatcher", "-s", "-t", "0", "-C", (home / "conf").c_str(), "-S",
                 socket.c_str(), "-L", home.c_str(), "-P", (home / "run" / "speechd.pid").c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

bool answers(const fs::path& socketPath) {
    int fd = connectUnixSocket(socketPath);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}

}  // namespace

bool speechDispatcherInstalled() {
    return toolInstalled("speech-dispatcher") && fs::exists(SystemConfiguration) &&
           fs::exists("/usr/lib/speech-dispatcher-modules/sd_espeak-ng");
}

PrivateSpeechDispatcher::PrivateSpeechDispatcher() {
    if (!speechDispatcherInstalled()) return;
    fs::path fifo = folder.path / "sound.pipe";
    ::mkfifo(fifo.c_str(), 0600);
    configure(folder.path, fifo);
    // Opened before the service starts, so that its own open for writing finds a reader and does
    // not block.
    pipe = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);  // never sees the end of the pipe
    reader = std::thread([this] { read(); });
    pid = startDispatcher(folder.path, socketPath());
    for (auto deadline = Clock::now() + StartLimit; Clock::now() < deadline && !answers(socketPath());) {
        std::this_thread::sleep_for(25ms);
        // A zero limit still looks once; a service that has already ended sets pid to -1 here and
        // cuts the wait short.
        if (waitForChild(pid, 0ms)) break;
    }
    if (pid > 0 && !answers(socketPath())) end();
}

PrivateSpeechDispatcher::~PrivateSpeechDispatcher() {
    // The service ends while the reader still empties the pipe, so a full pipe cannot hold it up.
    // The descriptor is closed only after the thread that uses it has been joined.
    end();
    reading = false;
    if (reader.joinable()) reader.join();
    if (pipe >= 0) ::close(pipe);
}

fs::path PrivateSpeechDispatcher::socketPath() const {
    return folder.path / "speechd.sock";
}

std::string PrivateSpeechDispatcher::address() const {
    return "unix_socket:" + socketPath().string();
}

void PrivateSpeechDispatcher::end() {
    // kill() with 0 or -1 would signal a whole group of processes, so a service that never started
    // or was already reaped stops here.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    if (!waitForChild(pid, 3000ms)) {
        ::kill(pid, SIGKILL);
        waitForChild(pid, 3000ms);
    }
}

PrivateSpeechDispatcher::Position PrivateSpeechDispatcher::written() const {
    std::lock_guard guard(lock);
    int waiting = 0;
    if (pipe >= 0) ::ioctl(pipe, FIONREAD, &waiting);
    return consumed + static_cast<Position>(waiting);
}

std::optional<PrivateSpeechDispatcher::Stretch> PrivateSpeechDispatcher::waitForSoundAfter(
    Position since, std::chrono::milliseconds limit) const {
    auto deadline = Clock::now() + limit;
    do {
        {
            // The reader appends in rising order of position, so the first match is the earliest.
            // The lock is released before the sleep to let the reader go on.
            std::lock_guard guard(lock);
            for (const Stretch& stretch : starts)
                if (stretch.at >= since) return stretch;
        }
        std::this_thread::sleep_for(5ms);
    } while (Clock::now() < deadline);
    return std::nullopt;
}

bool PrivateSpeechDispatcher::waitForQuiet(std::chrono::milliseconds limit) const {
    auto deadline = Clock::now() + limit;
    do {
        {
            std::lock_guard guard(lock);
            // Measured up to the last empty read, not to the present, so unread sound cannot pass
            // for quiet: loud at 1000 ms and empty at 1160 ms gives 160, more than 150.
            if (drained - lastLoud > Quiet) return true;
        }
        std::this_thread::sleep_for(5ms);
    } while (Clock::now() < deadline);
    return false;
}

void PrivateSpeechDispatcher::read() {
    std::int16_t samples[512];
    while (reading) {
        std::unique_lock guard(lock);  // held over the read, so that written() counts each byte once
        ssize_t n = ::read(pipe, samples, sizeof samples);
        auto now = Clock::now();
        if (n <= 0) {
            drained = now;
            guard.unlock();
            std::this_thread::sleep_for(200us);
            continue;
        }
        Position first = consumed;
        consumed += static_cast<Position>(n);
        bool resumed = now - lastLoud > Pause;  // nothing loud read for a while
        for (ssize_t i = 0; i < n / 2; ++i) {
            if (std::abs(samples[i]) <= SilenceThreshold) {
                ++silentSamples;
                continue;
            }
            // A sample takes two bytes: with first at 1000 and i at 10 the stretch begins at 1020.
            // silentSamples carries over between reads, so 2205 silent samples split over two
            // reads still end a stretch.
            if (resumed || silentSamples >= SilentRun) starts.push_back({now, first + 2 * static_cast<Position>(i)});
            resumed = false;
            silentSamples = 0;
            lastLoud = now;
        }
    }
}

}  // namespace testing_support
