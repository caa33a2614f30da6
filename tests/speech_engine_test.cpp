/*
 * Runs the speech engine without a loudspeaker and judges it by measurable output. The suite setup
 * points SDL at a raw file in a temporary folder and starts one engine, which the tests share
 * along with that file. Speech written to a WAV file gives an expected length, and live speech is
 * timed against the clock or against that length. The last test reads the raw device file and
 * counts loud samples.
 */
#include "platform/speech_engine.h"
#include "tests/support/temp_registry.h"
#include "platform/wav_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

using namespace std::chrono;
using testing_support::TempFolder;

namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The divisor is bytes per second: 22050 Hz, one channel and 16 bits give 44100, so 88200 data
// bytes last 2.0 seconds.
double seconds(const wav_file::Format& f) {
    return static_cast<double>(f.dataSize) / (f.sampleRate * f.channels * f.bitsPerSample / 8);
}

// The engine is started once for the process, with SDL's disk driver as the audio device.
class SpeechEngine : public ::testing::Test {
protected:
    static inline TempFolder* folder = nullptr;
    static std::filesystem::path deviceFile() { return folder->path / "device.raw"; }
    static void SetUpTestSuite() {
        // Comes first because deviceFile() reads the folder pointer, and the variables must be set
        // before the engine opens its audio device.
        folder = new TempFolder;
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", deviceFile().c_str(), 1);
        speech_engine::start("pl_PL.UTF-8");
    }
    static void TearDownTestSuite() {
        speech_engine::stop();
        // Deleted only after stop(), as the device file lies in this folder.
        delete folder;
    }
    // Calls share one out.wav, so what a test keeps of an earlier call is its parsed Format, not
    // the file.
    std::optional<wav_file::Format> speakToFile(const std::u16string& text, int voice = 0) {
        auto file = folder->path / "out.wav";
        if (!speech_engine::speakToFile(voice, text, file.string())) return std::nullopt;
        auto image = readFile(file);
        return wav_file::parse(image.data(), image.size());
    }
};

TEST_F(SpeechEngine, VoicesStartWithTwoEnglishVoicesThenTheLocaleLanguage) {
    const auto& voices = speech_engine::voices();
    // An assertion, not an expectation: the indexing below reaches voices[4].
    ASSERT_GT(voices.size(), 31u);
    EXPECT_EQ(voices[0].description, "English (America), male");
    EXPECT_EQ(voices[1].description, "English (Great Britain), female");
    EXPECT_EQ(voices[2].description, "Polish");
    EXPECT_NE(voices[0].name, voices[1].name);
    // Faster English voices follow, then the other languages; every description is distinct.
    EXPECT_NE(voices[4].description.find("fast"), std::string::npos);
    EXPECT_GT(voices[4].rate, voices[0].rate);
    for (std::size_t i = 0; i < voices.size(); ++i) {
        EXPECT_FALSE(voices[i].description.empty());
        EXPECT_EQ(voices[i].description.find('_'), std::string::npos);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(voices[i].description, voices[j].description);
    }
}

TEST_F(SpeechEngine, SpeakToFileWritesAWaveWhoseLengthFitsTheText) {
    auto word = speakToFile(u"one");
    auto sentence = speakToFile(u"This sentence is clearly a great deal longer than one word.");
    ASSERT_TRUE(word && sentence);
    EXPECT_EQ(word->channels, 1);
    EXPECT_EQ(word->bitsPerSample, 16);
    EXPECT_GT(seconds(*word), 0.2);
    EXPECT_LT(seconds(*word), 1.5);
    EXPECT_GT(seconds(*sentence), 2.5);
    EXPECT_LT(seconds(*sentence), 8.0);
    // A faster voice says the same text in less time.
    auto fast = speakToFile(u"This sentence is clearly a great deal longer than one word.", 4);
    ASSERT_TRUE(fast);
    // A sentence of 4.0 seconds must shrink to under 3.2.
    EXPECT_LT(seconds(*fast), seconds(*sentence) * 0.8);
}

TEST_F(SpeechEngine, BadVoiceIndexSpeaksNothing) {
    EXPECT_FALSE(speech_engine::speak(-1, u"nothing", false));
    EXPECT_FALSE(speech_engine::speak(1000, u"nothing", true));
    // The refused calls must not leave anything playing either.
    EXPECT_FALSE(speech_engine::isSpeaking());
    EXPECT_FALSE(speakToFile(u"nothing", 1000));
}

TEST_F(SpeechEngine, SpeakingToTheEndTakesTheSpokenDuration) {
    const std::u16string text = u"Speaking to the end waits for the last word.";
    auto file = speakToFile(text);
    ASSERT_TRUE(file);
    auto start = steady_clock::now();
    ASSERT_TRUE(speech_engine::speak(0, text, true));
    double took = duration<double>(steady_clock::now() - start).count();
    EXPECT_FALSE(speech_engine::isSpeaking());
    // Leading silence is trimmed, so it may be slightly shorter than the file.
    EXPECT_GT(took, seconds(*file) * 0.8);
    // For a 3.0 second file the call must take between 2.4 and 3.5 seconds.
    EXPECT_LT(took, seconds(*file) + 0.5);
}

TEST_F(SpeechEngine, AsynchronousSpeechGoesOnUntilPaused) {
    auto start = steady_clock::now();
    ASSERT_TRUE(speech_engine::speak(0, u"This is a long sentence that keeps on speaking for a while.", false));
    EXPECT_LT(steady_clock::now() - start, 250ms);  // the sentence itself lasts seconds
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(speech_engine::isSpeaking());
    // Taken before pause(), so time spent inside that call counts towards the 500 ms. The loop
    // gives up after 2 seconds, so speech that never stops fails the test instead of hanging it.
    auto pausedAt = steady_clock::now();
    speech_engine::pause();
    while (speech_engine::isSpeaking() && steady_clock::now() - pausedAt < 2s) std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(speech_engine::isSpeaking());
    EXPECT_LT(steady_clock::now() - pausedAt, 500ms);
}

TEST_F(SpeechEngine, SpokenTextReachesTheDeviceAsSound) {
    // Earlier tests may have written to the same device file, so only the bytes past this size
    // belong to this test.
    auto before = std::filesystem::exists(deviceFile()) ? std::filesystem::file_size(deviceFile()) : 0;
    ASSERT_TRUE(speech_engine::speak(1, u"Can you hear me?", true));
    std::this_thread::sleep_for(100ms);  // the device writes its last buffer
    auto raw = readFile(deviceFile());
    ASSERT_GT(raw.size(), before + 20000);
    int loud = 0;
    for (std::size_t i = before; i + 1 < raw.size(); i += 2) {
        // Low byte first: 0x34 and 0x12 give 0x1234, which is 4660 and counts as loud.
        auto sample = static_cast<std::int16_t>(raw[i] | (raw[i + 1] << 8));
        loud += std::abs(sample) > 1000;
    }
    EXPECT_GT(loud, 1000);
}

}  // namespace
