// The real voxhost, driven through the real registry folder as the main program drives it.
#include "platform/registry.h"
#include "common/speech_channel.h"
#include "tests/support/speech_journal.h"
#include "tests/support/temp_registry.h"
#include "tests/support/voxhost_process.h"
#include "platform/wav_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

using namespace std::chrono;
using namespace testing_support;

namespace {

registry::Key channelKey() {
    return *registry::openKey(channel::KeyPath, true);
}

void writeBinary(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    registry::writeBinary(channelKey(), name, bytes.data(), bytes.size());
}

std::vector<std::uint8_t> wideRecord(std::size_t count, std::size_t size = 120) {
    std::vector<std::uint8_t> record(size, 0);
    if (size > 0) record[0] = static_cast<std::uint8_t>(count);
    for (std::size_t i = 0; i < 60 && 3 + 2 * i < size; ++i) record[2 + 2 * i] = static_cast<std::uint8_t>('a' + i % 26);
    return record;
}

class Voxhost : public ::testing::Test {
protected:
    TempRegistry reg;
    TempFolder work;
    std::filesystem::path journal = work.path / "journal.txt";
    std::unique_ptr<VoxhostProcess> server;

    void start(std::map<std::string, std::string> environment = {}, bool hideEngineData = false) {
        environment.emplace("VOXHOST_JOURNAL", journal.string());
        environment.emplace("SDL_AUDIODRIVER", "dummy");
        server = std::make_unique<VoxhostProcess>(environment, hideEngineData, work.path);
        ASSERT_TRUE(waitForReady(5s));
        ASSERT_TRUE(waitForStatus(channel::StatusNone, 1s));
        setChannelString("STATUS", channel::encodeCode(channel::StatusDone));
    }
    // A request as the client sends it; true when the server answered 100.
    bool send(std::uint8_t code, milliseconds limit = 5s) {
        setChannelString("STATUS", channel::encodeCode(code));
        return waitForStatus(channel::StatusDone, limit);
    }
    bool say(const std::string& text, std::uint8_t voice = 0, std::uint8_t code = channel::StatusSay) {
        setChannelString("TEXT", text);
        setChannelString("VC", channel::encodeCode(voice));
        return send(code);
    }
    std::vector<std::string> journalLines() { return testing_support::journalLines(journal); }
    std::string lastJournalLine() {
        auto lines = journalLines();
        return lines.empty() ? "" : lines.back();
    }
    bool stillRunning() { return !server->waitForExit(0ms); }
};

TEST_F(Voxhost, StartUpPublishesTheVoicesThenReadyThenZero) {
    start();
    auto count = channelString("voices");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->back(), '\0');  // the server terminates its strings
    int voices = std::stoi(*count);
    EXPECT_GT(voices, 3);
    EXPECT_LE(voices, 31);
    EXPECT_EQ(channelString("voice0"), std::string("English (America), male\0", 24));
    EXPECT_FALSE(channelString("voice" + std::to_string(voices)));  // nothing beyond the list
    EXPECT_FALSE(channelString("voice31"));
}

TEST_F(Voxhost, EveryRequestCodeCompletesAndSpeaksItsText) {
    start();
    EXPECT_TRUE(say("plain text", 0, channel::StatusSay));
    EXPECT_TRUE(say("to the end", 1, channel::StatusSayToEnd));
    writeBinary("TEXTW", wideRecord(5));
    EXPECT_TRUE(send(channel::StatusSayWide));
    EXPECT_TRUE(send(channel::StatusSayWideToEnd));
    setChannelString("Path", (work.path / "").string());
    EXPECT_TRUE(say("into a file", 0, channel::StatusSpeakToFile));
    const std::vector<std::string> expected = {"131 0 plain text", "231 1 to the end", "141 1 abcde",
                                               "241 1 abcde", "101 0 into a file"};
    EXPECT_EQ(journalLines(), expected);
}

TEST_F(Voxhost, TextLimits) {
    start();
    struct Case {
        std::string text;
        std::string spoken;
    };
    const Case cases[] = {
        {std::string(255, 'x'), std::string(255, 'x')},
        {std::string(256, 'x'), " "},  // too long: a single space instead
        {"", " "},                     // empty: a single space
        {std::string("cut\0here", 8), "cut"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(say(c.text));
        EXPECT_EQ(lastJournalLine(), "131 0 " + c.spoken);
    }
    registry::writeBinary(channelKey(), "TEXTW", nullptr, 0);
    ASSERT_TRUE(send(channel::StatusSayWide));
    EXPECT_EQ(lastJournalLine(), "141 0  ");
    for (std::size_t n : {50u, 51u}) {
        auto record = channel::encodeTextWide(std::u16string(n, u'w'));
        registry::writeBinary(channelKey(), "TEXTW", &record, sizeof record);
        ASSERT_TRUE(send(channel::StatusSayWide));
        EXPECT_EQ(lastJournalLine(), "141 0 " + std::string(50, 'w'));
    }
}

TEST_F(Voxhost, BadChannelInputNeverStopsTheServer) {
    start();
    auto key = channelKey();
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"voice beyond the list", [&] { setChannelString("VC", channel::encodeCode(200)); }},
        {"empty voice value", [&] { setChannelString("VC", ""); }},
        {"long voice value", [&] { setChannelString("VC", "abcdef"); }},
        {"voice of the other type", [&] { writeBinary("VC", {1, 2, 3}); }},
        {"text of the other type", [&] { writeBinary("TEXT", {'a', 'b'}); }},
        {"unreadable text", [&] {
             std::filesystem::remove(key.folder / "TEXT.sz");
             std::filesystem::remove(key.folder / "TEXT.bin");
             std::filesystem::create_directory(key.folder / "TEXT.sz");
         }},
    };
    for (const auto& [what, prepare] : cases) {
        setChannelString("VC", channel::encodeCode(0));
        setChannelString("TEXT", "a");
        prepare();
        EXPECT_TRUE(send(channel::StatusSay)) << what;
        EXPECT_TRUE(send(channel::StatusSayToEnd)) << what;
        EXPECT_TRUE(send(channel::StatusSpeakToFile)) << what;
        ASSERT_TRUE(stillRunning()) << what;
    }
    // Without a Path value the file goes beside the server, here the test's own folder.
    EXPECT_TRUE(std::filesystem::exists(work.path / "filepeak.wav"));
    const std::pair<const char*, std::vector<std::uint8_t>> records[] = {
        {"short record", wideRecord(5, 5)},
        {"oversized record", wideRecord(40, 500)},
        {"count above 50", wideRecord(90)},
        {"string instead of binary", {}},
    };
    for (const auto& [what, record] : records) {
        if (record.empty()) setChannelString("TEXTW", "wide?");
        else writeBinary("TEXTW", record);
        EXPECT_TRUE(send(channel::StatusSayWide)) << what;
        EXPECT_TRUE(send(channel::StatusSayWideToEnd)) << what;
        ASSERT_TRUE(stillRunning()) << what;
    }
}

TEST_F(Voxhost, UnknownCodesAndBusyAreLeftAlone) {
    start();
    for (std::uint8_t code : {std::uint8_t{channel::StatusBusy}, std::uint8_t{42}, std::uint8_t{1}}) {
        setChannelString("STATUS", channel::encodeCode(code));
        std::this_thread::sleep_for(60ms);
        EXPECT_EQ(channelString("STATUS"), channel::encodeCode(code));
    }
    EXPECT_TRUE(stillRunning());
}

TEST_F(Voxhost, QuitEndsTheServerWithExitCodeOne) {
    start();
    setChannelString("STATUS", channel::encodeCode(channel::StatusQuit));
    EXPECT_EQ(server->waitForExit(1s), 1);
}

TEST_F(Voxhost, AServerWithoutAClientEndsAfterFiveHundredPolls) {
    server = std::make_unique<VoxhostProcess>(std::map<std::string, std::string>{{"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_TRUE(waitForReady(5s));
    auto started = steady_clock::now();
    EXPECT_FALSE(server->waitForExit(4500ms));
    EXPECT_EQ(server->waitForExit(5s), 1);
    double took = duration<double>(steady_clock::now() - started).count();
    EXPECT_GT(took, 4.9);
    EXPECT_LT(took, 10.0);
    EXPECT_EQ(channelString("STATUS"), std::string(2, '\0'));  // the value stays 0
}

TEST_F(Voxhost, SpeakToFileReplacesFilepeakInThePathFolder) {
    start();
    auto output = work.path / "filepeak.wav";
    { std::ofstream(output) << "an older, much larger file that must be replaced entirely ..."; }
    setChannelString("Path", (work.path / "").string() + std::string(1, '\0'));
    ASSERT_TRUE(say("one", 0, channel::StatusSpeakToFile));
    std::string shortImage = testing_support::fileContents(output);
    ASSERT_TRUE(say("a much longer text for the file, with several words in it", 0, channel::StatusSpeakToFile));
    std::string longImage = testing_support::fileContents(output);
    auto shortWave = wav_file::parse(reinterpret_cast<const std::uint8_t*>(shortImage.data()), shortImage.size());
    auto longWave = wav_file::parse(reinterpret_cast<const std::uint8_t*>(longImage.data()), longImage.size());
    ASSERT_TRUE(shortWave && longWave);
    EXPECT_EQ(shortWave->dataOffset + shortWave->dataSize, shortImage.size());
    EXPECT_GT(longWave->dataSize, 4 * shortWave->dataSize);
}

TEST_F(Voxhost, WithoutEngineDataOrAudioEveryRequestStillCompletes) {
    start({{"SDL_AUDIODRIVER", "no-such-driver"}}, true);
    EXPECT_EQ(channelString("voices"), std::string("0\0", 2));
    EXPECT_TRUE(say("nothing to hear"));
    EXPECT_TRUE(say("nothing to hear", 0, channel::StatusSayToEnd));
    EXPECT_TRUE(send(channel::StatusSayWide));
    EXPECT_TRUE(stillRunning());
}

TEST_F(Voxhost, WithoutAnAudioDeviceSpeechIsSilentButCompletes) {
    start({{"SDL_AUDIODRIVER", "no-such-driver"}});
    EXPECT_GT(std::stoi(channelString("voices").value_or("0")), 3);
    EXPECT_TRUE(say("silent", 0, channel::StatusSayToEnd));
    EXPECT_TRUE(say("silent"));
    EXPECT_EQ(lastJournalLine(), "131 0 silent");
}

}  // namespace
