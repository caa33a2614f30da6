// Speech figures, for the standard and the quick profile in one run: how long `say` blocks (above
// the standard profile's fixed waits), its first sound for a short and a 255-character text, the
// engine's first sample, stopping an utterance, voxhost's start-up and its idle CPU over a minute
// (skipped with --no-idle). Runs the real voxhost from the program folder with SDL's dummy audio
// driver, in a registry root of its own.

#include "bench/process_cpu.h"
#include "bench/goals.h"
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

using bench::cpuSeconds;

// The standard profile's fixed waits of a `say`, and those before its first sound.
constexpr double ProtocolWaitsMs = 20 + 20 + 10 + 100 + 100 + 50;
constexpr double SoundWaitsMs = 20 + 20 + 10 + 100;

using bench::median;

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

double msSince(steady_clock::time_point start) {
    return duration<double, std::milli>(steady_clock::now() - start).count();
}

void report(const char* what, const std::vector<double>& ms, double goal) {
    double m = median(ms);
    std::printf("%-62s median %7.2f ms, spread %6.2f .. %6.2f (n=%zu)\n", what, m, percentile(ms, 0.1),
                percentile(ms, 0.9), ms.size());
    bench::report(what, "<= " + bench::ms(goal), bench::ms(m), !ms.empty() && m <= goal);
}

void reportCpu(const std::string& what, double percent) {
    bench::report(what, "< 0.20 %", bench::percent(percent), percent < 0.2);
}

std::string distFolder() {
    return PARLOMAT_DIST;
}

const char* profileName(channel::SpeechProfile profile) {
    return profile == channel::SpeechProfile::Quick ? "quick" : "standard";
}

// The first sounds that voxhost recorded, in order (VOXHOST_SOUND_LOG).
std::vector<steady_clock::time_point> firstSounds(const fs::path& log) {
    std::vector<steady_clock::time_point> sounds;
    std::ifstream in(log);
    for (long long ns; in >> ns;) sounds.push_back(steady_clock::time_point(nanoseconds(ns)));
    return sounds;
}

// Milliseconds from the call to the first sound recorded after it; negative when there is none.
double firstSoundAfter(const fs::path& log, steady_clock::time_point call) {
    for (auto sound : firstSounds(log))
        if (sound > call) return duration<double, std::milli>(sound - call).count();
    return -1;
}

// 255 characters of words, the longest text the channel carries.
std::string longSentence() {
    std::string sentence;
    while (sentence.size() < 255) sentence += "and a word ";
    return sentence.substr(0, 255);
}

// `say` as the program calls it, in one profile: its blocking time, and the first sound of a short
// and of a 255-character text.
void sayFigures(channel::SpeechProfile profile, const fs::path& log) {
    speech::Speech speech;
    speech.profile = profile;
    speech::startSpeechServer(speech, distFolder() + "/voxhost");
    if (!speech.available) return bench::report("voxhost started", "started", "did not", false);
    bool quick = profile == channel::SpeechProfile::Quick;
    double fixed = quick ? 0 : ProtocolWaitsMs;
    const std::string shortText = "word";
    const std::string sentence = longSentence();
    std::vector<double> blocking, longBlocking, shortFirst, longFirst;
    for (int i = 0; i < 30; ++i) {
        for (auto* text : {&shortText, &sentence}) {
            auto start = steady_clock::now();
            speech::say(speech, 0, *text);
            double took = msSince(start) - fixed;
            (text == &shortText ? blocking : longBlocking).push_back(took);
            std::this_thread::sleep_for(40ms);
            speech::say(speech, 0, "x");  // the server records the first sound at the next request
            (text == &shortText ? shortFirst : longFirst).push_back(firstSoundAfter(log, start));
        }
    }
    speech::stopSpeechServer(speech);
    std::string name = profileName(profile);
    std::string above = quick ? "" : " above the fixed 300 ms";
    report((name + ": say of a word, blocking" + above).c_str(), blocking, quick ? 15 : 20);
    report((name + ": say of 255 characters, blocking" + above).c_str(), longBlocking, quick ? 15 : 20);
    report((name + ": say of a word to its first sound").c_str(), shortFirst, quick ? 15 : SoundWaitsMs + 20);
    report((name + ": say of 255 characters to its first sound").c_str(), longFirst, median(shortFirst) + 2);
}

// Milliseconds from the speak call to the first sample handed to the device.
double engineFirstSample(std::u16string_view text) {
    auto call = steady_clock::now();
    speech_engine::speak(0, text, false);
    while (speech_audio::firstSampleTime() < call && msSince(call) < 500) std::this_thread::sleep_for(50us);
    return duration<double, std::milli>(speech_audio::firstSampleTime() - call).count();
}

void engineFigures() {
    speech_engine::start("en_US.UTF-8");
    std::string bytes = longSentence();
    const std::u16string sentence(bytes.begin(), bytes.end());
    std::vector<double> firstSample, longFirstSample, stopping;
    for (int i = 0; i < 40; ++i) {
        firstSample.push_back(engineFirstSample(u"word"));
        std::this_thread::sleep_for(20ms);
        longFirstSample.push_back(engineFirstSample(sentence));
        std::this_thread::sleep_for(20ms);
        speech_engine::speak(0, u"A longer sentence that is stopped while it is being spoken.", false);
        std::this_thread::sleep_for(milliseconds(150 + 13 * i));
        auto stop = steady_clock::now();
        speech_engine::pause();
        while (speech_engine::isSpeaking()) std::this_thread::sleep_for(1ms);
        stopping.push_back(msSince(stop));
    }
    speech_engine::stop();
    report("engine: speak call to first sample, a word", firstSample, 10);
    report("engine: speak call to first sample, 255 characters", longFirstSample, median(firstSample) + 2);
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

// A STATUS value of 10 MB (a damaged channel): the server must not read it over and over.
void voxhostWithHugeStatus() {
    speech::Speech speech;
    speech::startSpeechServer(speech, distFolder() + "/voxhost");
    if (!speech.available) return (void)std::puts("voxhost did not start");
    auto key = registry::openKey(channel::KeyPath, true);
    registry::writeString(*key, channel::Status, std::string(10 << 20, 'd'));
    std::this_thread::sleep_for(1s);
    double before = cpuSeconds(speech.server);
    auto start = steady_clock::now();
    std::this_thread::sleep_for(10s);
    double percent = 100.0 * (cpuSeconds(speech.server) - before) / (msSince(start) / 1000.0);
    speech::stopSpeechServer(speech);
    reportCpu("voxhost CPU with a 10 MB STATUS over 10 s", percent);
}

// Idle CPU over a minute, after a request in the profile.
void voxhostIdle(channel::SpeechProfile profile) {
    speech::Speech speech;
    speech.profile = profile;
    speech::startSpeechServer(speech, distFolder() + "/voxhost");
    if (!speech.available) return (void)std::puts("voxhost did not start");
    speech::say(speech, 0, "idle");
    std::this_thread::sleep_for(3s);  // the word has been heard and the audio device rests
    double before = cpuSeconds(speech.server);
    auto start = steady_clock::now();
    std::this_thread::sleep_for(60s);
    double percent = 100.0 * (cpuSeconds(speech.server) - before) / (msSince(start) / 1000.0);
    speech::stopSpeechServer(speech);
    std::string what = std::string(profileName(profile)) + ": voxhost idle CPU over 60 s";
    reportCpu(what, percent);
}

}  // namespace

int main(int argc, char** argv) {
    bool withIdle = !(argc > 1 && std::string(argv[1]) == "--no-idle");
    fs::path root = fs::temp_directory_path() / ("parlomat-bench-" + std::to_string(::getpid()));
    fs::create_directories(root);
    ::setenv("PARLOMAT_REGISTRY", (root / "registry").c_str(), 1);
    ::setenv("VOXHOST_SOUND_LOG", (root / "sounds.txt").c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto profile : {channel::SpeechProfile::Standard, channel::SpeechProfile::Quick})
        sayFigures(profile, root / "sounds.txt");
    engineFigures();
    voxhostStartUp();
    if (withIdle) {
        voxhostWithHugeStatus();
        for (auto profile : {channel::SpeechProfile::Standard, channel::SpeechProfile::Quick}) voxhostIdle(profile);
    }
    fs::remove_all(root);
    return bench::exitCode();
}
