#include "bench/peer_speech.h"

#include "tests/support/temp_registry.h"
#include "tests/support/xvfb_server.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace peer_speech {
namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

constexpr int SilenceThreshold = 300;

// Reads the pipe that ALSA writes the spoken samples into; notes the first loud sample after
// each request.
struct SoundWatch {
    int fd = -1;
    std::atomic<bool> running{true};
    std::mutex lock;
    steady_clock::time_point armedAt{}, heardAt{};
    bool armed = false;
    std::thread reader;

    void read() {
        std::int16_t samples[512];
        while (running) {
            ssize_t n = ::read(fd, samples, sizeof samples);
            if (n <= 0) {
                std::this_thread::sleep_for(200us);
                continue;
            }
            auto now = steady_clock::now();
            std::lock_guard guard(lock);
            for (ssize_t i = 0; armed && i < n / 2; ++i)
                if (std::abs(samples[i]) > SilenceThreshold) {
                    heardAt = now;
                    armed = false;
                }
        }
    }
};

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// A private configuration: espeak-ng through ALSA, whose default device writes into `pipe`.
void configure(const fs::path& home, const fs::path& pipe) {
    fs::copy("/etc/speech-dispatcher", home / "conf", fs::copy_options::recursive);
    std::ofstream(home / "conf" / "speechd.conf", std::ios::app)
        << "AudioOutputMethod \"alsa\"\nAudioALSADevice \"default\"\nDefaultModule espeak-ng\n"
           "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n";
    writeFile(home / ".asoundrc", "pcm.!default { type file; slave.pcm \"null\"; file \"" + pipe.string() +
                                      "\"; format \"raw\" }\n");
}

pid_t startDispatcher(const fs::path& home) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("HOME", home.c_str(), 1);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execlp("speech-dispatcher", "speech-dispatcher", "-s", "-t", "0", "-C", (home / "conf").c_str(), "-S",
                 (home / "sock").c_str(), "-L", home.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

int connectTo(const fs::path& socketPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
        ::close(fd);
        std::this_thread::sleep_for(50ms);
    }
    return -1;
}

// One SSIP command; its reply is read to the end (a line with a space after the code).
bool command(int fd, const std::string& text) {
    std::string line = text + "\r\n";
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return false;
    std::string reply;
    char c;
    while (::read(fd, &c, 1) == 1) {
        reply += c;
        if (c != '\n') continue;
        bool last = reply.size() > 3 && reply[3] == ' ';
        if (last) return reply[0] == '2';
        reply.clear();
    }
    return false;
}

double echoOnce(int fd, SoundWatch& watch, char character) {
    {
        std::lock_guard guard(watch.lock);
        watch.armed = true;
        watch.armedAt = steady_clock::now();
    }
    if (!command(fd, std::string("CHAR ") + character)) return -1;
    std::this_thread::sleep_for(600ms);
    std::lock_guard guard(watch.lock);
    if (watch.armed) return -1;
    return duration<double, std::milli>(watch.heardAt - watch.armedAt).count();
}

}  // namespace

std::vector<double> keyEcho(int presses) {
    std::vector<double> ms;
    if (!testing_support::toolInstalled("speech-dispatcher") || !fs::exists("/etc/speech-dispatcher")) return ms;
    testing_support::TempFolder home;
    fs::path pipe = home.path / "sound.pipe";
    ::mkfifo(pipe.c_str(), 0600);
    configure(home.path, pipe);
    SoundWatch watch;
    watch.fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);  // never sees the end of the pipe
    watch.reader = std::thread([&watch] { watch.read(); });
    pid_t dispatcher = startDispatcher(home.path);
    int fd = connectTo(home.path / "sock");
    bool ready = fd >= 0 && command(fd, "SET SELF CLIENT_NAME root:parlomat_bench:main") &&
                 command(fd, "SET SELF OUTPUT_MODULE espeak-ng");
    for (int i = 0; ready && i < 3; ++i) echoOnce(fd, watch, 'x');  // the module starts on first use
    for (int i = 0; ready && i < presses; ++i)
        if (double t = echoOnce(fd, watch, static_cast<char>('a' + i % 26)); t >= 0) ms.push_back(t);
    if (fd >= 0) ::close(fd);
    ::kill(dispatcher, SIGTERM);
    ::waitpid(dispatcher, nullptr, 0);
    watch.running = false;
    watch.reader.join();
    ::close(watch.fd);
    return ms;
}

}  // namespace peer_speech
