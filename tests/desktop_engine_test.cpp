// The real voxhost with its desktop engine, speaking through a Speech Dispatcher of the test's own
// (espeak-ng and Flite modules, sound into a pipe the test reads): the voice list, every request,
// the service ended in mid-run, and a service that never answers.
#include "common/speech_channel.h"
#include "platform/registry.h"
#include "platform/wav_file.h"
#include "tests/support/disk_audio.h"
#include "tests/support/speech_dispatcher.h"
#include "tests/support/speech_journal.h"
#include "tests/support/temp_registry.h"
#include "tests/support/voxhost_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono;
using namespace testing_support;

namespace {

using Clock = steady_clock;

std::vector<std::string> publishedVoices() {
    std::vector<std::string> voices;
    int count = std::stoi(channelString("voices").value_or("0"));
    for (int i = 0; i < count; ++i) voices.push_back(channel::untilFirstNul(channelString("voice" + std::to_string(i)).value_or("")));
    return voices;
}

channel::SpeechEngine engineInUse() {
    return channel::decodeCode(channelString(std::string(channel::EngineInUse)), 0) == 1 ? channel::SpeechEngine::Desktop
                                                                                        : channel::SpeechEngine::BuiltIn;
}

// Loud samples in SDL's disk output of the built-in engine.
bool builtInSpoke(const std::filesystem::path& file) {
    return soundStretch(samplesIn(file)).has_value();
}

class DesktopEngine : public ::testing::Test {
protected:
    TempRegistry reg;
    TempFolder work;
    std::filesystem::path journal = work.path / "journal.txt";
    std::filesystem::path builtInSound = work.path / "builtin.raw";
    std::unique_ptr<VoxhostProcess> server;

    void SetUp() override {
        if (!speechDispatcherInstalled()) GTEST_SKIP() << "Speech Dispatcher is not installed";
    }
    // The desktop engine chosen, as the client chooses it before it starts the server. Should the
    // service be missing, nothing starts another: SPEECHD_CMD names a program that fails.
    void start(const std::string& address, milliseconds readyLimit = 20s) {
        setChannelString(std::string(channel::Engine), channel::encodeCode(1));
        server = std::make_unique<VoxhostProcess>(
            std::map<std::string, std::string>{{"VOXHOST_JOURNAL", journal.string()},
                                               {"SDL_AUDIODRIVER", "disk"},
                                               {"SDL_DISKAUDIOFILE", builtInSound.string()},
                                               {"SPEECHD_ADDRESS", address},
                                               {"SPEECHD_CMD", "/bin/false"}},
            false, work.path);
        ASSERT_TRUE(waitForReady(readyLimit));
        ASSERT_TRUE(waitForStatus(channel::StatusNone, 1s));
        setChannelString("STATUS", channel::encodeCode(channel::StatusDone));
    }
    void quit() {
        setChannelString("STATUS", channel::encodeCode(channel::StatusQuit));
        EXPECT_EQ(server->waitForExit(5s), 1);
        setChannelString("MAIN_PM", channel::encodeCode(0));
    }
    bool say(const std::string& text, std::uint8_t voice = 0, std::uint8_t code = channel::StatusSay,
             milliseconds limit = 5s) {
        setChannelString("TEXT", text);
        setChannelString("VC", channel::encodeCode(voice));
        setChannelString("STATUS", channel::encodeCode(code));
        return waitForStatus(channel::StatusDone, limit);
    }
    // Said to its end: heard, and written before the answer came.
    ::testing::AssertionResult heardToItsEnd(const PrivateSpeechDispatcher& dispatcher, const std::string& text,
                                             std::uint8_t voice) {
        auto asked = dispatcher.written();
        if (!say(text, voice, channel::StatusSayToEnd)) return ::testing::AssertionFailure() << text << " is not answered";
        auto answered = dispatcher.written();
        auto heard = dispatcher.waitForSoundAfter(asked, 3s);
        if (!heard) return ::testing::AssertionFailure() << text << " is not heard";
        if (heard->at > answered) return ::testing::AssertionFailure() << text << " is heard after its end is answered";
        return ::testing::AssertionSuccess();
    }
    std::string lastJournalLine() {
        auto lines = journalLines(journal);
        return lines.empty() ? "" : lines.back();
    }
};

TEST_F(DesktopEngine, TheVoiceListOrderAndDescriptionsStayPutAcrossStarts) {
    PrivateSpeechDispatcher dispatcher;
    ASSERT_GT(dispatcher.pid, 0);
    start(dispatcher.address());
    EXPECT_EQ(engineInUse(), channel::SpeechEngine::Desktop);
    auto voices = publishedVoices();
    ASSERT_EQ(voices.size(), 31u);
    EXPECT_TRUE(voices[0].starts_with("Desktop default, eSpeak NG, English")) << voices[0];
    EXPECT_EQ(voices[1], "eSpeak NG, English (America)");
    EXPECT_EQ(voices[2], "eSpeak NG, English (Great Britain)");
    // eSpeak NG's other English voices, then Flite's, then the languages by speakers.
    auto flite = std::find(voices.begin(), voices.end(), "Flite, English, kal16");
    ASSERT_NE(flite, voices.end());
    for (auto v = voices.begin() + 1; v != flite; ++v) EXPECT_TRUE(v->starts_with("eSpeak NG, English")) << *v;
    EXPECT_TRUE(std::next(flite)->starts_with("eSpeak NG, Chinese")) << *std::next(flite);
    auto polish = std::find(voices.begin(), voices.end(), "eSpeak NG, Polish");
    ASSERT_NE(polish, voices.end());
    EXPECT_TRUE(channelString("lang" + std::to_string(polish - voices.begin()))->starts_with("5 pl"));
    quit();

    start(dispatcher.address(), 5s);  // the kept list
    EXPECT_EQ(publishedVoices(), voices);
    quit();
    registry::writeString(*registry::openKey(channel::KeyPath, true), "desktop_voices", "damaged\n");
    start(dispatcher.address());  // listed anew
    EXPECT_EQ(publishedVoices(), voices);
}

TEST_F(DesktopEngine, EveryRequestIsCarriedOutThroughTheDesktopService) {
    PrivateSpeechDispatcher dispatcher;
    ASSERT_GT(dispatcher.pid, 0);
    start(dispatcher.address());
    for (std::uint8_t profile : {0, 1}) {
        SCOPED_TRACE(profile);
        setChannelString(std::string(channel::Profile), channel::encodeCode(profile));
        for (std::uint8_t voice : {0, 1, 4}) {
            auto before = dispatcher.written();
            ASSERT_TRUE(say("Main menu", voice));
            EXPECT_TRUE(dispatcher.waitForSoundAfter(before, 3s)) << "voice " << int(voice);
            EXPECT_TRUE(dispatcher.waitForQuiet(3s));
        }
        // To the end: the answer comes after the service has reported the utterance's end.
        EXPECT_TRUE(heardToItsEnd(dispatcher, "Options menu. Use cursor arrows up and down to select.", 2));
        // One utterance cut off by the next once it is heard: both are heard, each request answered.
        ASSERT_TRUE(dispatcher.waitForQuiet(3s));
        auto before = dispatcher.written();
        ASSERT_TRUE(say("A long sentence that the next request cuts off before its end and on and on."));
        EXPECT_TRUE(dispatcher.waitForSoundAfter(before, 3s));
        before = dispatcher.written();
        ASSERT_TRUE(say("Help"));
        EXPECT_TRUE(dispatcher.waitForSoundAfter(before, 3s));
        EXPECT_EQ(lastJournalLine(), "131 0 Help");
        // A key's echo, a letter or a lone mark, is the service's own character: heard, and
        // followed to its end.
        for (const char* character : {"k", "."}) {
            ASSERT_TRUE(dispatcher.waitForQuiet(3s));
            EXPECT_TRUE(heardToItsEnd(dispatcher, character, 0));
        }
    }
    // Wave files are the built-in engine's: a valid RIFF file of the text.
    setChannelString("Path", (work.path / "").string());
    ASSERT_TRUE(say("one two three", 1, channel::StatusSpeakToFile));
    std::string image = fileContents(work.path / "filepeak.wav");
    auto wave = wav_file::parse(reinterpret_cast<const std::uint8_t*>(image.data()), image.size());
    ASSERT_TRUE(wave);
    EXPECT_GT(wave->dataSize, 1000u);
    ASSERT_TRUE(say("beyond the list", 40));  // completes without sound
    EXPECT_FALSE(builtInSpoke(builtInSound)) << "everything was said by the desktop service";
}

TEST_F(DesktopEngine, ServiceEndedInMidRunTheBuiltInVoicesTakeOverAndSaySo) {
    PrivateSpeechDispatcher dispatcher;
    ASSERT_GT(dispatcher.pid, 0);
    start(dispatcher.address());
    ASSERT_TRUE(say("before", 1));
    dispatcher.end();
    auto ended = Clock::now();
    const std::string notice = "0 0 The desktop speech service stopped; the built-in voices speak now. ";
    while (lastJournalLine() != notice && Clock::now() - ended < 3s) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(lastJournalLine(), notice);
    EXPECT_LT(Clock::now() - ended, 1500ms) << "noticed within about a second";
    EXPECT_EQ(engineInUse(), channel::SpeechEngine::BuiltIn);
    ASSERT_TRUE(say("after", 1));
    ASSERT_TRUE(say("to the end", 1, channel::StatusSayToEnd));
    EXPECT_EQ(lastJournalLine(), "231 1 to the end");
    server.reset();  // the disk file is complete once the server has ended
    EXPECT_TRUE(builtInSpoke(builtInSound));
}

// A socket that takes the connection and never says a word: the service is taken to be missing
// after half a second, and the built-in voices are published.
TEST_F(DesktopEngine, AServiceThatNeverAnswersLeavesTheBuiltInEngine) {
    std::filesystem::path socketPath = work.path / "silent.sock";
    int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    for (const std::string& where : {"unix_socket:" + socketPath.string(), "unix_socket:" + (work.path / "none").string()}) {
        SCOPED_TRACE(where);
        auto before = Clock::now();
        start(where, 3s);
        EXPECT_LT(Clock::now() - before, 2500ms);
        EXPECT_EQ(engineInUse(), channel::SpeechEngine::BuiltIn);
        EXPECT_EQ(publishedVoices().at(0), "English (America), male");
        EXPECT_TRUE(say("built in", 0, channel::StatusSayToEnd));
        quit();
    }
    ::close(listener);
}

}  // namespace
