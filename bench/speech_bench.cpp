// Speech figures: the round trip of `say` against the protocol's fixed waits, the engine's first
// sample, stopping an utterance, voxhost's start-up and its idle CPU. Runs the real voxhost from
// the program folder with SDL's dummy audio driver, in a registry root of its own.

#include "platform/speech_audio.h"
#include "common/speech_channel.h"
#include "parlomat/speech/speech_client.h"
#include "platform/speech_engine.h"
#include "platform/registry.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <iterator>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono;
namespace fs = std::filesystem;

namespace {

constexpr double ProtocolWaitsMs = 20 + 20 + 10 + 100 + 100 + 50;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double msSince(steady_clock::time_point start) {
    return duration<double, std::milli>(steady_clock::now() - start).count();
}

void report(const char* what, const std::vector<double>& ms, double goal) {
    double m = median(ms);
    std::printf("%-58s median %8.2f ms  (n=%zu, goal <= %.0f ms: %s)\n", what, m, ms.size(), goal,
                m <= goal ? "met" : "MISSED");
}

std::string distFolder() {
    return PARLOMAT_DIST;
}

void sayRoundTrip() {
    speech::Speech speech;
    speech::startSpeechServer(speech, distFolder() + "/voxhost");
    if (!speech.available) {
        std::puts("voxhost did not start");
        return;
    }
    std::vector<double> overhead;
    for (int i = 0; i < 30; ++i) {
        auto start = steady_clock::now();
        speech::say(speech, 0, "word");
        overhead.push_back(msSince(start) - ProtocolWaitsMs);
    }
    speech::stopSpeechServer(speech);
    report("say of one word: round trip above the fixed 300 ms waits", overhead, 20);
}

void engineFigures() {
    speech_engine::start("en_US.UTF-8");
    std::vector<double> firstSample, stopping;
    for (int i = 0; i < 40; ++i) {
        auto call = steady_clock::now();
        speech_engine::speak(0, u"word", false);
        while (speech_audio::firstSampleTime() < call && msSince(call) < 500) std::this_thread::sleep_for(100us);
        firstSample.push_back(duration<double, std::milli>(speech_audio::firstSampleTime() - call).count());
        std::this_thread::sleep_for(20ms);
        speech_engine::speak(0, u"A longer sentence that is stopped while it is being spoken.", false);
        std::this_thread::sleep_for(milliseconds(150 + 13 * i));
        auto stop = steady_clock::now();
        speech_engine::pause();
        while (speech_engine::isSpeaking()) std::this_thread::sleep_for(1ms);
        stopping.push_back(msSince(stop));
    }
    speech_engine::stop();
    report("engine speak call to first sample handed to the device", firstSample, 10);
    report("stopping an utterance under way (pause until silent)", stopping, 20);
}

pid_t startVoxhost() {
    pid_t pid = ::fork();
    if (pid == 0) {
        std::string program = distFolder() + "/voxhost";
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

bool ready() {
    auto key = registry::openKey(channel::KeyPath, false);
    auto value = key ? registry::readString(*key, channel::Ready) : std::nullopt;
    return channel::decodeCode(value, 0) == 1;
}

void endVoxhost(pid_t pid) {
    speech::putStatus(channel::StatusQuit);
    ::waitpid(pid, nullptr, 0);
}

void voxhostStartUp() {
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        speech::resetVoiceList(0);
        auto start = steady_clock::now();
        pid_t pid = startVoxhost();
        while (!ready() && msSince(start) < 5000) std::this_thread::sleep_for(200us);
        times.push_back(msSince(start));
        endVoxhost(pid);
    }
    report("voxhost start until MAIN_PM is 1", times, 100);
}

double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    std::string line((std::istreambuf_iterator<char>(in)), {});
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void voxhostIdle() {
    speech::resetVoiceList(0);
    pid_t pid = startVoxhost();
    while (!ready()) std::this_thread::sleep_for(1ms);
    speech::putStatus(channel::StatusDone);  // a client is there: the server keeps polling
    std::this_thread::sleep_for(500ms);
    double before = cpuSeconds(pid);
    auto start = steady_clock::now();
    std::this_thread::sleep_for(10s);
    double used = cpuSeconds(pid) - before;
    double percent = 100.0 * used / (msSince(start) / 1000.0);
    endVoxhost(pid);
    std::printf("%-58s %8.2f %% of one core (goal < 1 %%: %s)\n", "voxhost idle CPU while polling", percent,
                percent < 1 ? "met" : "MISSED");
}

}  // namespace

int main() {
    fs::path root = fs::temp_directory_path() / ("parlomat-bench-" + std::to_string(::getpid()));
    ::setenv("PARLOMAT_REGISTRY", root.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    sayRoundTrip();
    engineFigures();
    voxhostStartUp();
    voxhostIdle();
    fs::remove_all(root);
    return 0;
}
