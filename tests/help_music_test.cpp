// The help's music under its speech: both as the audio device gets them (SDL's disk driver), the
// music from the program's own player and the speech from the real voxhost and espeak-ng.
#include "parlomat/help/rules/help_pages.h"
#include "parlomat/speech/sound_effects.h"
#include "parlomat/speech/speech_client.h"
#include "platform/child_process.h"
#include "tests/support/disk_audio.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_registry.h"
#include "tests/support/voxhost_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

using namespace std::chrono;
using namespace testing_support;

namespace {

constexpr std::size_t Window = 2205;  // 50 ms at the device's 44100 Hz
constexpr double Silence = -45;       // dBFS: below this a window holds no speech

double decibels(double rms) {
    return 20 * std::log10(std::max(rms, 1e-3) / 32768);
}

// The loudness of each 50 ms window, in dBFS.
std::vector<double> windowLevels(const std::vector<std::int16_t>& samples) {
    std::vector<double> levels;
    for (std::size_t start = 0; start + Window <= samples.size(); start += Window) {
        double power = 0;
        for (std::size_t i = start; i < start + Window; ++i) power += double(samples[i]) * samples[i];
        levels.push_back(decibels(std::sqrt(power / Window)));
    }
    return levels;
}

// The mean power of the windows that sound, in dBFS.
double soundingLevel(const std::vector<double>& levels) {
    double power = 0;
    int count = 0;
    for (double level : levels)
        if (level > Silence) power += std::pow(10, level / 10), ++count;
    return count ? 10 * std::log10(power / count) : -200;
}

// What the device got in the first seconds of the music, played as help plays it.
std::vector<std::int16_t> musicAsPlayed(seconds length) {
    DiskAudio device;
    sound::SoundStreams streams;
    sound::loadMusic(streams);
    sound::playEffect(streams, sound::SfxMusic, sound::PlayAsync);
    auto wanted = static_cast<std::uintmax_t>(length.count() * 44100 * 2);
    auto deadline = steady_clock::now() + length + 5s;
    while (std::filesystem::file_size(device.file) < wanted && steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    auto samples = device.samples();
    samples.resize(std::min<std::size_t>(samples.size(), wanted / 2));
    return samples;
}

// The help's first page as the speech server speaks it.
std::vector<std::int16_t> helpPageAsSpoken() {
    TempRegistry registry;
    TempFolder folder;
    ScopedEnvironment device{{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", (folder.path / "speech.raw").string()}};
    speech::Speech speech;
    speech::startSpeechServer(speech, distFolder() + "/voxhost");
    EXPECT_TRUE(speech.available);
    speech::sayToEnd(speech, 0, help::pageText(0));
    pid_t server = speech.server;
    speech::stopSpeechServer(speech);
    auto deadline = steady_clock::now() + 5s;  // until the server has gone and closed its device
    while (!child_process::hasEnded(server) && steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
    std::ifstream in(folder.path / "speech.raw", std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TEST(HelpMusic, SpeechStaysTenDecibelsAboveTheLoudestOfTheMusic) {
    auto music = windowLevels(musicAsPlayed(6s));
    auto speech = windowLevels(helpPageAsSpoken());
    ASSERT_GT(music.size(), 100u);
    ASSERT_GT(std::count_if(speech.begin(), speech.end(), [](double l) { return l > Silence; }), 40);
    std::sort(music.begin(), music.end());
    double loudMusic = music[music.size() * 95 / 100];
    double spoken = soundingLevel(speech);
    EXPECT_GE(spoken - loudMusic, 10.0) << "speech " << spoken << " dBFS, music " << loudMusic << " dBFS";
    EXPECT_GT(loudMusic, -50.0) << "the music is still heard";
}

}  // namespace
