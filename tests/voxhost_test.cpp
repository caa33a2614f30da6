// The real voxhost, driven through the real registry folder as the main program drives it.
#include "platform/registry.h"
#include "common/speech_channel.h"
#include "tests/support/disk_audio.h"
#include "tests/support/speech_journal.h"
#include "tests/support/temp_registry.h"
#include "tests/support/voxhost_process.h"
#include "platform/wav_file.h"
#include "common/voice_language.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

using namespace std::chrono;
using namespace testing_support;

namespace {

// Drives a running voxhost process through named values in a registry folder and checks its
// answers, its journal and the files it leaves. A request writes its text, voice or path values
// first and a code into STATUS last; the server reports the end of the request by putting
// StatusDone there. The fixture gives each test its own temporary registry and folder, and start()
// goes through the opening handshake that must come before a request. The helpers ahead of it
// write raw bytes, so that malformed values can be put on the channel too.
registry::Key channelKey() {
    return *registry::openKey(channel::KeyPath, true);
}

// Stores the bytes as a binary value. It serves TEXTW, which is binary by nature, and also gives
// VC or TEXT a value of the wrong type.
void writeBinary(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    registry::writeBinary(channelKey(), name, bytes.data(), bytes.size());
}

// Builds a TEXTW record by hand: the count in byte 0, then from byte 2 on two bytes per character,
// low byte first. The letters fill the record whatever the count says, so the count alone decides
// what is spoken: the default 120 bytes hold 59 letters, yet wideRecord(5) is journaled as
// "abcde".
std::vector<std::uint8_t> wideRecord(std::size_t count, std::size_t size = 120) {
    std::vector<std::uint8_t> record(size, 0);
    if (size > 0) record[0] = static_cast<std::uint8_t>(count);
    // A letter is written only if its high byte fits as well. With size 5 just i = 0 passes (3 <
    // 5), so the record holds one letter while its count may claim more.
    for (std::size_t i = 0; i < 60 && 3 + 2 * i < size; ++i) record[2 + 2 * i] = static_cast<std::uint8_t>('a' + i % 26);
    return record;
}

// Members are destroyed in reverse order of declaration, so the server goes first, while its
// folder and registry still exist. Keep the server last when adding members.
class Voxhost : public ::testing::Test {
protected:
    TempRegistry reg;
    TempFolder work;
    // Built from work.path, so work must be declared before it.
    std::filesystem::path journal = work.path / "journal.txt";
    std::unique_ptr<VoxhostProcess> server;

    // Entries given by the test win, since emplace leaves an existing key alone: a test that
    // passes SDL_AUDIODRIVER "disk" keeps it, the others get "dummy".
    void start(std::map<std::string, std::string> environment = {}, bool hideEngineData = false) {
        environment.emplace("VOXHOST_JOURNAL", journal.string());
        environment.emplace("SDL_AUDIODRIVER", "dummy");
        // The new process is made before the assignment destroys the previous one. A test that
        // calls start() again must therefore see the old server end first, or the new one finds
        // the channel taken and exits.
        server = std::make_unique<VoxhostProcess>(environment, hideEngineData, work.path);
        ASSERT_TRUE(waitForReady(5s));
        ASSERT_TRUE(waitForStatus(channel::StatusNone, 1s));
        // This is the client's reply to the server's 0. Without it the server gives up after some
        // five seconds, as the test without a client shows.
        setChannelString("STATUS", channel::encodeCode(channel::StatusDone));
    }
    // A request as the client sends it; true when the server answered 100.
    bool send(std::uint8_t code, milliseconds limit = 5s) {
        // The code overwrites the StatusDone of the request before, so a StatusDone seen from here
        // on is the server's own answer.
        setChannelString("STATUS", channel::encodeCode(code));
        return waitForStatus(channel::StatusDone, limit);
    }
    // Text and voice must be in place before send() writes the code, because the code is what sets
    // the server to work.
    bool say(const std::string& text, std::uint8_t voice = 0, std::uint8_t code = channel::StatusSay) {
        setChannelString("TEXT", text);
        setChannelString("VC", channel::encodeCode(voice));
        return send(code);
    }
    // The qualified name is needed: inside the class a plain journalLines would find this member,
    // which takes no argument.
    std::vector<std::string> journalLines() { return testing_support::journalLines(journal); }
    // With no line yet the result is empty, so a comparison fails normally instead of calling
    // back() on an empty list.
    std::string lastJournalLine() {
        auto lines = journalLines();
        return lines.empty() ? "" : lines.back();
    }
    // A wait of zero length only asks: nothing returned means that the process has not ended.
    bool stillRunning() { return !server->waitForExit(0ms); }
};

TEST_F(Voxhost, StartUpPublishesTheVoicesThenReadyThenZero) {
    start();
    auto count = channelString("voices");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->back(), '\0');  // the server terminates its strings
    // stoi stops at the first character that is not a digit, so the terminator does no harm.
    int voices = std::stoi(*count);
    EXPECT_GT(voices, 3);
    // At most 31 voices means indices 0 to 30, which is why voice31 must be absent below.
    EXPECT_LE(voices, 31);
    // The explicit length keeps the terminator in the expected string: 23 characters and the NUL
    // make 24.
    EXPECT_EQ(channelString("voice0"), std::string("English (America), male\0", 24));
    EXPECT_FALSE(channelString("voice" + std::to_string(voices)));  // nothing beyond the list
    EXPECT_FALSE(channelString("voice31"));
}

TEST_F(Voxhost, EveryRequestCodeCompletesAndSpeaksItsText) {
    start();
    EXPECT_TRUE(say("plain text", 0, channel::StatusSay));
    EXPECT_TRUE(say("to the end", 1, channel::StatusSayToEnd));
    // Only the text is new here. VC still holds 1 from the request before, and both wide requests
    // read the same record, so the journal shows voice 1 and "abcde" twice.
    writeBinary("TEXTW", wideRecord(5));
    EXPECT_TRUE(send(channel::StatusSayWide));
    EXPECT_TRUE(send(channel::StatusSayWideToEnd));
    // Joining with an empty name adds the trailing separator, so the value ends in a slash.
    setChannelString("Path", (work.path / "").string());
    EXPECT_TRUE(say("into a file", 0, channel::StatusSpeakToFile));
    // A journal line is the request code, the voice index and the text as spoken, in the order of
    // the requests.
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
    // The limit lies between 255 and 256 characters. The last case gives its length, 8, to keep
    // the NUL and the four letters behind it, which the server must not speak.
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
    // An empty record is spoken like an empty text: the two spaces at the end of the expected line
    // are the separator and the single space.
    registry::writeBinary(channelKey(), "TEXTW", nullptr, 0);
    ASSERT_TRUE(send(channel::StatusSayWide));
    EXPECT_EQ(lastJournalLine(), "141 0  ");
    // Fifty characters are the most a record carries: 50 arrive whole, and 51 lose the last one.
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
    // Each entry spoils one value. The functions capture by reference, which holds because they
    // run while the test's locals are alive.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"voice beyond the list", [&] { setChannelString("VC", channel::encodeCode(200)); }},
        {"empty voice value", [&] { setChannelString("VC", ""); }},
        {"long voice value", [&] { setChannelString("VC", "abcdef"); }},
        {"voice of the other type", [&] { writeBinary("VC", {1, 2, 3}); }},
        {"text of the other type", [&] { writeBinary("TEXT", {'a', 'b'}); }},
        {"unreadable text", [&] {
             // Both stored forms of the value must go first, since create_directory cannot take
             // the place of a file. This case stands last because the folder stays, and the loop
             // would write TEXT again for a case after it.
             std::filesystem::remove(key.folder / "TEXT.sz");
             std::filesystem::remove(key.folder / "TEXT.bin");
             std::filesystem::create_directory(key.folder / "TEXT.sz");
         }},
    };
    for (const auto& [what, prepare] : cases) {
        // Good values are restored before each case, so that only the one spoilt by prepare() is
        // bad.
        setChannelString("VC", channel::encodeCode(0));
        setChannelString("TEXT", "a");
        prepare();
        EXPECT_TRUE(send(channel::StatusSay)) << what;
        EXPECT_TRUE(send(channel::StatusSayToEnd)) << what;
        EXPECT_TRUE(send(channel::StatusSpeakToFile)) << what;
        // ASSERT leaves the test here, because without a server each later request would wait out
        // its five seconds.
        ASSERT_TRUE(stillRunning()) << what;
    }
    // Without a Path value the file goes beside the server, here the test's own folder.
    EXPECT_TRUE(std::filesystem::exists(work.path / "filepeak.wav"));
    // An empty vector marks the case that writes a string in place of a record. The others
    // contradict themselves: 5 bytes that claim five letters, 500 bytes, and a count of 90 over 59
    // letters.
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
        // No answer will come, so there is nothing to wait for but time. At about 10 ms a poll, 60
        // ms lets the server look at the value several times.
        std::this_thread::sleep_for(60ms);
        EXPECT_EQ(channelString("STATUS"), channel::encodeCode(code));
    }
    EXPECT_TRUE(stillRunning());
}

TEST_F(Voxhost, QuitEndsTheServerWithExitCodeOne) {
    start();
    // Written directly and not through send(), because the answer to this code is the end of the
    // process and not StatusDone.
    setChannelString("STATUS", channel::encodeCode(channel::StatusQuit));
    EXPECT_EQ(server->waitForExit(1s), 1);
}

TEST_F(Voxhost, AServerWithoutAClientEndsAfterFiveHundredPolls) {
    // start() is not used, since it would answer in the client's place.
    server = std::make_unique<VoxhostProcess>(std::map<std::string, std::string>{{"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_TRUE(waitForReady(5s));
    auto started = steady_clock::now();
    // At about 10 ms each, 500 polls take some five seconds, so the server must still be there
    // after 4.5. The second wait then sees the end.
    EXPECT_FALSE(server->waitForExit(4500ms));
    EXPECT_EQ(server->waitForExit(5s), 1);
    double took = duration<double>(steady_clock::now() - started).count();
    EXPECT_GT(took, 4.9);
    EXPECT_LT(took, 10.0);
    // Two zero bytes: the code 0 and the terminator.
    EXPECT_EQ(channelString("STATUS"), std::string(2, '\0'));  // the value stays 0
}

TEST_F(Voxhost, SpeakToFileReplacesFilepeakInThePathFolder) {
    start();
    auto output = work.path / "filepeak.wav";
    { std::ofstream(output) << "an older, much larger file that must be replaced entirely ..."; }
    // This Path ends in a NUL, while the test of all request codes sends it without one; both
    // forms must lead to the folder.
    setChannelString("Path", (work.path / "").string() + std::string(1, '\0'));
    ASSERT_TRUE(say("one", 0, channel::StatusSpeakToFile));
    // Read before the next request, which writes to the same file.
    std::string shortImage = testing_support::fileContents(output);
    ASSERT_TRUE(say("a much longer text for the file, with several words in it", 0, channel::StatusSpeakToFile));
    std::string longImage = testing_support::fileContents(output);
    auto shortWave = wav_file::parse(reinterpret_cast<const std::uint8_t*>(shortImage.data()), shortImage.size());
    auto longWave = wav_file::parse(reinterpret_cast<const std::uint8_t*>(longImage.data()), longImage.size());
    ASSERT_TRUE(shortWave && longWave);
    // The sound data must end exactly where the file ends, so nothing of earlier contents may
    // trail behind it.
    EXPECT_EQ(shortWave->dataOffset + shortWave->dataSize, shortImage.size());
    EXPECT_GT(longWave->dataSize, 4 * shortWave->dataSize);
}

TEST_F(Voxhost, WithoutEngineDataOrAudioEveryRequestStillCompletes) {
    start({{"SDL_AUDIODRIVER", "no-such-driver"}}, true);
    // The length 2 keeps the terminator. No voice is listed, yet the requests below name voice 0
    // and must still be answered.
    EXPECT_EQ(channelString("voices"), std::string("0\0", 2));
    EXPECT_TRUE(say("nothing to hear"));
    EXPECT_TRUE(say("nothing to hear", 0, channel::StatusSayToEnd));
    // TEXTW was never written in this test, so this also covers a value that does not exist.
    EXPECT_TRUE(send(channel::StatusSayWide));
    EXPECT_TRUE(stillRunning());
}

TEST_F(Voxhost, WithoutAnAudioDeviceSpeechIsSilentButCompletes) {
    start({{"SDL_AUDIODRIVER", "no-such-driver"}});
    // The engine data is present here, so the voices are listed even though no device opens. A
    // missing value counts as 0 and fails the comparison.
    EXPECT_GT(std::stoi(channelString("voices").value_or("0")), 3);
    EXPECT_TRUE(say("silent", 0, channel::StatusSayToEnd));
    EXPECT_TRUE(say("silent"));
    EXPECT_EQ(lastJournalLine(), "131 0 silent");
}

// The published list as the client reads it: description and languages of each voice.
std::vector<std::pair<std::string, std::string>> publishedVoices() {
    std::vector<std::pair<std::string, std::string>> voices;
    int count = std::stoi(channelString("voices").value_or("0"));
    // A missing name or language becomes an empty string and keeps its place, so positions in the
    // result match the channel's indices.
    for (int i = 0; i < count; ++i)
        voices.emplace_back(channel::untilFirstNul(channelString("voice" + std::to_string(i)).value_or("")),
                            channel::untilFirstNul(channelString("lang" + std::to_string(i)).value_or("")));
    return voices;
}

// Tags are compared whole: "pt-br" is found only if a voice lists that very tag.
bool speaks(const std::string& languages, const std::string& language) {
    auto tags = voice_language::decode(languages);
    return std::any_of(tags.begin(), tags.end(), [&](const auto& tag) { return tag.language == language; });
}

TEST_F(Voxhost, EveryLocaleReachesTheLargeLanguagesInAnOrderThatStaysPut) {
    // The twenty most widely spoken languages of the language table that espeak-ng speaks, and Polish.
    const std::vector<std::string> required = {"cmn", "hi", "es", "fr", "ar", "bn", "pt-br", "ru", "ur", "id", "de",
                                               "ja",  "mr", "te", "tr", "ta", "yue", "vi", "ko", "fa", "pl"};
    // The second string is the voice expected at index 2, the first place that depends on the
    // locale; indices 0 and 1 are the same for all four.
    const std::pair<const char*, const char*> locales[] = {
        {"pl_PL.UTF-8", "Polish"},
        {"zh_CN.UTF-8", "Chinese (Mandarin, latin as English)"},
        {"en_US.UTF-8", "English (Great Britain), male"},
        {"zh_HK.UTF-8", "Chinese (Cantonese)"},
    };
    for (const auto& [locale, third] : locales) {
        SCOPED_TRACE(locale);
        std::vector<std::pair<std::string, std::string>> first;
        for (int run = 0; run < 2; ++run) {
            start({{"LC_ALL", locale}});
            auto voices = publishedVoices();
            // The list has been read by now. The server must be gone before the next start(),
            // which would otherwise meet an occupied channel.
            setChannelString("STATUS", channel::encodeCode(channel::StatusQuit));
            ASSERT_EQ(server->waitForExit(2s), 1);
            ASSERT_EQ(voices.size(), 31u);
            EXPECT_EQ(voices[0].first, "English (America), male");
            EXPECT_EQ(voices[1].first, "English (Great Britain), female");
            EXPECT_EQ(voices[2].first, third);
            for (const auto& language : required)
                EXPECT_TRUE(std::any_of(voices.begin(), voices.end(),
                                        [&](const auto& v) { return speaks(v.second, language); }))
                    << language;
            if (run == 0) first = voices;
            else EXPECT_EQ(voices, first);  // the same voice at every index, start after start
        }
    }
}

TEST_F(Voxhost, ASecondServerOnTheChannelExitsAtOnce) {
    start();
    VoxhostProcess second(std::map<std::string, std::string>{{"SDL_AUDIODRIVER", "dummy"}});
    // Exit code 2 means that the channel was taken; 1 is the code of an ordinary end, by request,
    // signal or lack of a client.
    EXPECT_EQ(second.waitForExit(1s), 2);
    EXPECT_EQ(channelString("STATUS"), channel::encodeCode(channel::StatusDone));  // left the channel alone
    EXPECT_TRUE(say("the first server still answers"));
    EXPECT_EQ(lastJournalLine(), "131 0 the first server still answers");
}

TEST_F(Voxhost, TerminalSignalsEndTheServerCleanly) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        start();
        ::kill(server->pid, signal);
        EXPECT_EQ(server->waitForExit(1s), 1);
    }
    // Also while it speaks a long text to its end.
    start();
    setChannelString("TEXT", "A long sentence that takes several seconds to speak from its beginning to its end.");
    // send() would block until the sentence is over, so the code is written directly.
    setChannelString("STATUS", channel::encodeCode(channel::StatusSayToEnd));
    // The waits of the standard profile add up to 210 ms, so after 400 ms the request has been
    // taken up.
    std::this_thread::sleep_for(400ms);
    ::kill(server->pid, SIGTERM);
    EXPECT_EQ(server->waitForExit(1s), 1);
}

TEST_F(Voxhost, AServerWhoseClientHasDiedEndsWithinASecond) {
    // The orphaned server becomes our child, so that its end can be seen.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    std::string program = distFolder() + "/voxhost";
    pid_t client = ::fork();
    // The shell passes its own process number as VOXHOST_CLIENT, and exec keeps that number for
    // sleep, so the client the server watches is the process that fork() returned. $0 is the
    // server's path, $1 the file for its number. _exit is reached only if execl fails, and keeps
    // the child from running on into the tests.
    if (client == 0) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execl("/bin/sh", "sh", "-c", "VOXHOST_CLIENT=$$ \"$0\" & echo $! > \"$1\"; exec sleep 30", program.c_str(),
                (work.path / "server.pid").c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_TRUE(waitForReady(5s));
    setChannelString("STATUS", channel::encodeCode(channel::StatusDone));  // a client answered
    // The server is a grandchild, so fork() did not give its number; it comes from the file.
    pid_t orphan = std::stoi(testing_support::fileContents(work.path / "server.pid"));
    ::kill(client, SIGKILL);
    ::waitpid(client, nullptr, 0);
    EXPECT_TRUE(waitForChild(orphan, 1s));
    // Ends a server that outlived the wait. The check keeps 0 and negative numbers from kill(),
    // which would signal a whole group of processes.
    if (orphan > 0) ::kill(orphan, SIGKILL);
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

TEST_F(Voxhost, TheProfileValueDropsTheServersWaitsAndAnyClientIsServed) {
    start();
    // Writes the profile and text before the clock starts, so only the request and its answer are
    // timed, in seconds.
    auto answerTime = [&](const char* profile) {
        setChannelString("PROFILE", profile);
        setChannelString("TEXT", "word");
        auto sent = steady_clock::now();
        EXPECT_TRUE(send(channel::StatusSay));
        return duration<double>(steady_clock::now() - sent).count();
    };
    EXPECT_GT(answerTime(""), 0.2);  // no profile: the 10 + 100 + 100 ms of the standard profile
    EXPECT_GT(answerTime("\0"), 0.2);
    EXPECT_LT(answerTime("\1"), 0.1);
    // A standard client's writes, 20 ms apart, against a server left in the quick profile.
    setChannelString("TEXT", "from a standard client");
    std::this_thread::sleep_for(20ms);
    setChannelString("VC", channel::encodeCode(1));
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(send(channel::StatusSayToEnd));
    EXPECT_EQ(lastJournalLine(), "231 1 from a standard client");
}

// The size of a disk driver's file once it has stopped growing for 150 ms (the device is closed:
// an open one writes all the time, silence when there is nothing to play); nullopt when it still
// grows after `limit`.
std::optional<std::uintmax_t> sizeOnceStill(const std::filesystem::path& file, milliseconds limit) {
    // The deadline limits the whole wait, while stillSince starts again at each change of size. A
    // file that last grows at 300 ms is reported at about 450 ms; with a limit of 1 s, one that
    // still grows at 900 ms gives nullopt.
    auto deadline = steady_clock::now() + limit;
    // file_size throws when there is no file, so this may be called only after the device has
    // opened once.
    auto size = std::filesystem::file_size(file);
    for (auto stillSince = steady_clock::now(); steady_clock::now() < deadline; std::this_thread::sleep_for(10ms)) {
        auto now = std::filesystem::file_size(file);
        if (now != size) stillSince = steady_clock::now();
        size = now;
        if (steady_clock::now() - stillSince >= 150ms) return size;
    }
    return std::nullopt;
}

// Between utterances the device rests, so that the next one is not heard behind a buffer of
// silence: it opens for the first sound (which begins the disk driver's new file), and closes
// soon after the last.
TEST_F(Voxhost, TheAudioDeviceOpensForTheFirstSoundAndRestsAfterTheLast) {
    auto device = work.path / "device.raw";
    start({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", device.string()}});
    setChannelString("PROFILE", channel::encodeCode(1));
    for (const char* text : {"first words", "second", "and the third"}) {
        SCOPED_TRACE(text);
        // The request that waits for the end of the speech is used, so the second allowed below is
        // counted from the end of the utterance.
        ASSERT_TRUE(say(text, 0, channel::StatusSayToEnd));
        auto size = sizeOnceStill(device, 1s);
        ASSERT_TRUE(size) << "the device is still open a second after the utterance";
        auto sound = soundStretch(samplesIn(device), 300);
        ASSERT_TRUE(sound);
        // At 22050 samples a second, 32 samples are about 1.5 ms.
        EXPECT_LT(sound->first, 32u) << "the utterance comes after " << sound->first << " samples of silence";
        EXPECT_GT(sound->last - sound->first, 22050u / 5) << "a fifth of a second of speech at least";
    }
}

}  // namespace
