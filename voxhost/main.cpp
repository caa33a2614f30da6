// voxhost: the hidden speech server of parlomat. It reads no arguments but --help and --version, and
// opens no window.

#include "common/program_options.h"
#include "common/speech_channel.h"
#include "platform/channel_lock.h"
#include "platform/child_process.h"
#include "platform/registry.h"
#include "voxhost/engines.h"
#include "voxhost/server.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sys/signalfd.h>

namespace {

constexpr const char* Usage =
    "Usage: voxhost [--help | --version]\n"
    "The speech server of parlomat, which starts it: it publishes the installed voices and speaks\n"
    "the requests written under the registry key \\Software\\voxhost, until parlomat ends it.\n";

// Blocked before any thread starts, so that every thread leaves them to the signalfd.
int endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, signal);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    return signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

pid_t clientOf() {
    const char* client = std::getenv(child_process::ClientVariable);
    return client ? static_cast<pid_t>(std::atoi(client)) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto arguments = std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1));
    if (auto done = program_options::answer("voxhost", Usage, arguments, std::cout, std::cerr)) return *done;
    auto startedAt = std::chrono::steady_clock::now();
    // An audio device of voxhost's own (a benchmark hears the speech there, apart from
    // parlomat's sounds); SDL's ALSA output opens AUDIODEV.
    if (const char* device = std::getenv("VOXHOST_AUDIODEV")) ::setenv("AUDIODEV", device, 1);
    voxhost::Server server;
    server.signals = endingSignals();
    auto key = registry::openKey(channel::KeyPath, true);
    // A second server on the same channel ends at once.
    if (!key || channel_lock::tryHold(key->folder) < 0) return 2;
    voxhost::beginEngines();  // the desktop's service answers while the rest starts
    if (const char* journal = std::getenv("VOXHOST_JOURNAL")) server.journal = journal;
    if (const char* log = std::getenv("VOXHOST_SOUND_LOG")) server.soundLog = log;
    server.client = clientOf();
    server.status = channel_watch::open(key->folder, std::string(channel::Status) + ".sz");
    server.status.alsoFd = server.signals;
    server.engine = &voxhost::startEngines(startedAt);
    voxhost::publish(server);
    voxhost::run(server);
    voxhost::stopEngines();
    return 1;
}
