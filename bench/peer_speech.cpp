/*
 * Runs a private Speech Dispatcher and times how soon a requested character becomes audible. start
 * prepares a temporary folder, a sound sink and the server process, connects over a Unix socket
 * and speaks a few characters before handing out the Peer. echo then sends one request over that
 * connection and asks the sink when sound came.
 */
#include "bench/peer_speech.h"

#include "bench/alsa_sink.h"

#include "tests/support/temp_registry.h"
#include "tests/support/unix_socket.h"
#include "tests/support/xvfb_server.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace peer_speech {
namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

// A private configuration: espeak-ng through ALSA, whose default device is the sink's.
void configure(const fs::path& home) {
    fs::copy("/etc/speech-dispatcher", home / "conf", fs::copy_options::recursive);
    std::ofstream(home / "conf" / "speechd.conf", std::ios::app)
        << "AudioOutputMethod \"alsa\"\nAudioALSADevice \"default\"\nDefaultModule espeak-ng\n"
           "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n";
}

// The -s option keeps the server in the foreground, so the returned pid is its own and PeerEnd can
// stop and reap it.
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

// The socket appears only once the server is up, hence 100 tries 50 ms apart, about 5 s in all,
// before -1.
int connectTo(const fs::path& socketPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = testing_support::connectUnixSocket(socketPath);
        if (fd >= 0) return fd;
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
        // A dash after the code means more lines follow: "225-7" is dropped, while "225 OK" ends
        // the reply, its leading 2 meaning success.
        bool last = reply.size() > 3 && reply[3] == ' ';
        if (last) return reply[0] == '2';
        reply.clear();
    }
    return false;
}

}  // namespace

struct Peer {
    // Declared first and so destroyed last, after the sink that was built on this folder.
    testing_support::TempFolder home;
    std::unique_ptr<bench::AlsaSink> sink;
    pid_t dispatcher = -1;
    int fd = -1;
};

void PeerEnd::operator()(Peer* peer) const {
    if (peer->fd >= 0) ::close(peer->fd);
    // A failed fork leaves -1, which kill would take as every process it may signal. Waiting
    // before the delete keeps sink and folder in place until the server has exited.
    if (peer->dispatcher > 0) {
        ::kill(peer->dispatcher, SIGTERM);
        ::waitpid(peer->dispatcher, nullptr, 0);
    }
    delete peer;
}

double echo(Peer& peer, char character) {
    peer.sink->arm();
    // The clock starts before the request is written, so the server's handling and its reply count
    // towards the time.
    auto asked = steady_clock::now();
    if (!command(peer.fd, std::string("CHAR ") + character)) return -1;
    return peer.sink->heardAfter(asked, 600ms);
}

PeerRun start() {
    if (!testing_support::toolInstalled("speech-dispatcher") || !fs::exists("/etc/speech-dispatcher")) return {};
    PeerRun peer(new Peer);
    configure(peer->home.path);
    peer->sink = std::make_unique<bench::AlsaSink>(peer->home.path);
    peer->dispatcher = startDispatcher(peer->home.path);
    peer->fd = connectTo(peer->home.path / "sock");
    bool ready = peer->fd >= 0 && command(peer->fd, "SET SELF CLIENT_NAME root:parlomat_bench:main") &&
                 command(peer->fd, "SET SELF OUTPUT_MODULE espeak-ng");
    // The module starts on first use.
    for (int i = 0; ready && i < 3; ++i) {
        echo(*peer, 'x');
        std::this_thread::sleep_for(300ms);
    }
    // An accepted command does not prove sound, so one more character has to be heard.
    if (!ready || echo(*peer, 'y') < 0) return {};
    return peer;
}

}  // namespace peer_speech
