// The speech client against the real voxhost and espeak-ng, through the real registry folder.
#include "common/speech_channel.h"
#include "parlomat/speech/speech_client.h"
#include "parlomat/speech/speech_pieces.h"
#include "tests/support/temp_registry.h"
#include "tests/support/voxhost_process.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_environment.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono;
using namespace testing_support;

namespace {

constexpr const char* LongText =
    "This long sentence would take several seconds to speak from its beginning to its end.";

template <typename F>
double secondsOf(F&& f) {
    auto start = steady_clock::now();
    f();
    return duration<double>(steady_clock::now() - start).count();
}

class SpeechClient : public ::testing::Test {
protected:
    TempRegistry reg;
    TempFolder work;
    std::filesystem::path journal = work.path / "journal.txt";
    speech::Speech speech;
    std::filesystem::path channelFolder() { return registry::rootFolder() / "Software" / "voxhost"; }

    void SetUp() override { ::setenv("VOXHOST_JOURNAL", journal.c_str(), 1); }
    void TearDown() override {
        speech::stopSpeechServer(speech);
        ::unsetenv("VOXHOST_JOURNAL");
    }
    void start() {
        speech::startSpeechServer(speech, distFolder() + "/voxhost");
        ASSERT_TRUE(speech.available);
    }
    std::string journalText() { return testing_support::fileContents(journal); }
};

// In both profiles: the quick one watches the ready flag instead of reading it every 100 ms.
TEST_F(SpeechClient, HandshakeLoadsTheVoiceList) {
    for (auto profile : {channel::SpeechProfile::Standard, channel::SpeechProfile::Quick}) {
        SCOPED_TRACE(static_cast<int>(profile));
        speech = {};
        speech.profile = profile;
        start();
        EXPECT_GT(speech.VoiceCount, 3);
        EXPECT_LE(speech.VoiceCount, 31);
        EXPECT_EQ(speech.VoiceNames[0], "English (America), male");
        EXPECT_FALSE(speech.VoiceNames[static_cast<std::size_t>(speech.VoiceCount - 1)].empty());
        EXPECT_EQ(channelString("STATUS"), "d");  // the client's 100, without a terminator
        EXPECT_EQ(speech.EnglishVoice1.voiceIndex, 1);
        EXPECT_EQ(speech.NativeVoice.voiceIndex, 3);
        speech::nameVoiceSlots(speech);
        EXPECT_EQ(speech.EnglishVoice1.voiceName, speech.VoiceNames[1]);
        speech::say(speech, 0, "ready");
        EXPECT_TRUE(speech.available);
        speech::stopSpeechServer(speech);
    }
    EXPECT_EQ(journalText(), "131 0 ready\n131 0 ready\n");
}

TEST_F(SpeechClient, StartUpEndsAServerLeftFromAnEarlierRun) {
    VoxhostProcess old(std::map<std::string, std::string>{{"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_TRUE(waitForReady(5s));
    start();
    EXPECT_EQ(old.waitForExit(2s), 1);
    speech::say(speech, 0, "the new server answers");
    EXPECT_NE(journalText().find("131 0 the new server answers"), std::string::npos);
}

TEST_F(SpeechClient, AnOldServerInsideARequestLetsGoAndOnlyTheNewOneAnswers) {
    // Inside the waits of a say, and while speaking a long text to its end.
    for (std::uint8_t code : {std::uint8_t{channel::StatusSay}, std::uint8_t{channel::StatusSayToEnd}}) {
        SCOPED_TRACE(int{code});
        setChannelString("MAIN_PM", "");
        VoxhostProcess old(
            std::map<std::string, std::string>{{"SDL_AUDIODRIVER", "dummy"}, {"VOXHOST_JOURNAL", journal}});
        ASSERT_TRUE(waitForReady(5s));
        setChannelString("TEXT", "A long sentence that the old server is still speaking when the new client starts.");
        setChannelString("STATUS", channel::encodeCode(code));
        ASSERT_TRUE(waitForStatus(channel::StatusBusy, 1s));
        start();
        EXPECT_EQ(old.waitForExit(500ms), 1);
        std::filesystem::remove(journal);
        speech::say(speech, 0, "echo");
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(journalText(), "131 0 echo\n");  // spoken once, by one server
        EXPECT_EQ(channelString("STATUS"), std::string("d\0", 2));
        speech::stopSpeechServer(speech);
        EXPECT_EQ(waitForChild(speech.server, 2s), 1);
    }
}

TEST_F(SpeechClient, SayReturnsOnceSpeakingHasBegunAndTheNextRequestCutsItOff) {
    start();
    const std::string longText = "This long sentence would take several seconds to speak from its beginning to its end.";
    double say = secondsOf([&] { speech::say(speech, 0, longText); });
    EXPECT_GT(say, 0.28);  // the protocol's own waits
    EXPECT_LT(say, 1.0);  // speaking to the end would take seconds
    // Were the first utterance not cut off, stopping it would wait for its end.
    double next = secondsOf([&] { speech::say(speech, 0, "next"); });
    EXPECT_LT(next, 1.5);
    double toEnd = secondsOf([&] { speech::sayToEnd(speech, 0, longText); });
    EXPECT_GT(toEnd, 3.0);
    EXPECT_LT(toEnd, 9.0);
    EXPECT_NE(journalText().find("231 0 " + longText), std::string::npos);
}

TEST_F(SpeechClient, HeldRequestsWaitThenGoOutInOrderAndSpeakingToTheEndSendsThemFirst) {
    start();
    speech.profile = channel::SpeechProfile::Quick;
    speech::holdRequests(speech, true);
    speech::say(speech, 0, "one");
    speech::sayWide(speech, 2, u"два");
    speech::say(speech, -1, "disabled");
    EXPECT_EQ(journalText(), "") << "nothing goes out while held";
    speech::sendHeldRequests(speech);
    EXPECT_EQ(journalText(), "131 0 one\n141 2 два\n");
    speech::say(speech, 1, "three");
    speech::sayToEnd(speech, 0, "four");  // speaks to its end: what is held goes first
    EXPECT_EQ(journalText(), "131 0 one\n141 2 два\n131 1 three\n231 0 four\n");
    speech::say(speech, 0, "five");
    speech::holdRequests(speech, false);
    speech::say(speech, 0, "six");  // no longer held
    EXPECT_EQ(journalText(), "131 0 one\n141 2 два\n131 1 three\n231 0 four\n131 0 five\n131 0 six\n");
    EXPECT_TRUE(speech.held.empty());
}

// A key during a text spoken to its end stops it: the server ends the request (STATUS is 100 at
// once), and a text to the end is not begun at all while a key waits.
TEST_F(SpeechClient, InputCutsATextSpokenToItsEndInBothProfiles) {
    start();
    for (auto profile : {channel::SpeechProfile::Standard, channel::SpeechProfile::Quick}) {
        SCOPED_TRACE(static_cast<int>(profile));
        speech.profile = profile;
        auto keyAt = steady_clock::now() + 700ms;
        speech.inputWaiting = [&] { return steady_clock::now() >= keyAt; };
        double toEnd = secondsOf([&] { speech::sayToEnd(speech, 0, LongText); });
        EXPECT_GT(toEnd, 0.6);
        EXPECT_LT(toEnd, 2.0);  // the whole text takes over three seconds
        EXPECT_EQ(channelString("STATUS"), std::string("d\0", 2)) << "the server itself answered";
        EXPECT_TRUE(speech.available);
        std::filesystem::remove(journal);
        speech::sayWideToEnd(speech, 0, u"not begun while a key waits");
        EXPECT_EQ(journalText(), "");
        speech.inputWaiting = {};
        speech::say(speech, 0, "next");
        EXPECT_EQ(journalText(), "131 0 next\n");
    }
}

// Sixty units without a space: the first fifty spoken to their end, then the rest.
TEST_F(SpeechClient, WideTextsTravelInRecordsOfFiftyUnits) {
    start();
    std::u16string sixty;
    for (int i = 0; i < 60; ++i) sixty += static_cast<char16_t>(u'а' + i % 30);
    speech::sayWide(speech, 2, sixty);
    auto record = testing_support::fileContents(channelFolder() / "TEXTW.bin");
    ASSERT_EQ(record.size(), 120u);
    EXPECT_EQ(record[0], 10);
    speech::sayWideToEnd(speech, 2, u"да");
    std::string text = journalText();
    EXPECT_NE(text.find("241 2 " + codepage::utf16ToUtf8(sixty.substr(0, 50)) + "\n141 2 " +
                        codepage::utf16ToUtf8(sixty.substr(50)) + "\n"),
              std::string::npos);
    EXPECT_NE(text.find("241 2 да"), std::string::npos);
}

TEST_F(SpeechClient, VoiceZeroTravelsAsASingleNul) {
    start();
    speech::say(speech, 0, "zero");
    EXPECT_EQ(testing_support::fileContents(channelFolder() / "VC.sz"), std::string(1, '\0'));
    EXPECT_NE(journalText().find("131 0 zero"), std::string::npos);
}

TEST_F(SpeechClient, DisabledSlotsAndOtherSelectorsSendNothing) {
    start();
    std::filesystem::remove(channelFolder() / "TEXT.sz");
    double took = secondsOf([&] {
        speech::say(speech, -1, "never");
        speech::sayToEnd(speech, -1, "never");
        speech::sayWide(speech, -5, u"never");
        speech::sayEnglish(speech, 0, "never");
        speech::sayEnglish(speech, 3, "never");
    });
    EXPECT_LT(took, 0.1);  // a request takes 0.3 s at least
    EXPECT_FALSE(std::filesystem::exists(channelFolder() / "TEXT.sz"));
    EXPECT_FALSE(std::filesystem::exists(channelFolder() / "TEXTW.bin"));
    speech.EnglishVoice2.voiceIndex = 1;
    speech::sayEnglish(speech, 2, "second slot");
    EXPECT_NE(journalText().find("131 1 second slot"), std::string::npos);
}

TEST_F(SpeechClient, ShutDownWhileSpeakingEndsTheServerAtOnce) {
    start();
    speech::say(speech, 0, "a sentence that is still being spoken when the program ends");
    double took = secondsOf([&] { speech::stopSpeechServer(speech); });
    EXPECT_LT(took, 0.5);  // not the 5 s of a server that does not answer
    EXPECT_EQ(channelString("STATUS"), channel::encodeCode(channel::StatusQuit));
    EXPECT_FALSE(speech.available);
}

TEST_F(SpeechClient, WithoutAServerSpeechIsOffAndNothingWaits) {
    speech::startSpeechServer(speech, (work.path / "missing-voxhost").string());
    EXPECT_FALSE(speech.available);
    EXPECT_EQ(speech.VoiceCount, 0);
    double took = secondsOf([&] { speech::sayToEnd(speech, 0, "nobody listens"); });
    EXPECT_LT(took, 0.1);  // a request takes 0.3 s at least
}

TEST_F(SpeechClient, AServerThatNeverGetsReadyIsGivenUp) {
    double took = secondsOf([&] { speech::startSpeechServer(speech, "/bin/true", 500ms); });
    EXPECT_FALSE(speech.available);
    EXPECT_LT(took, 1.5);
}

TEST_F(SpeechClient, AServerThatGoesAwayIsStartedOnceMoreThenSpeechIsOff) {
    start();
    for (int fault = 0; fault < 2; ++fault) {
        speech::putStatus(channel::StatusQuit);  // the server goes away behind the client's back
        std::this_thread::sleep_for(100ms);
        speech::putStatus(channel::StatusDone);
        double took = secondsOf([&] { speech::say(speech, 0, "anyone there?"); });
        EXPECT_LT(took, 2.0);
        EXPECT_EQ(speech.available, fault == 0) << fault;
    }
    EXPECT_EQ(speech.fault, speech::SpeechFault::Stopped);
    EXPECT_EQ(speech::faultNotice(speech.fault), "Speech is off: the speech server stopped.");
    // The restart was said once, by the new server.
    EXPECT_NE(journalText().find("131 1 The speech server stopped and has been started again. "), std::string::npos);
    double after = secondsOf([&] { speech::say(speech, 0, "anyone?"); });
    EXPECT_LT(after, 0.1);
}

// A server killed or stopped while it speaks a text to its end is noticed within a second (not
// the request timeout and the text's length): a new handshake, the spoken notice, then the text
// once more by the new server.
TEST_F(SpeechClient, AServerKilledOrStoppedDuringSayToEndIsReplacedAndTheTextSpokenAgain) {
    for (int signal : {SIGKILL, SIGSTOP}) {
        SCOPED_TRACE(signal);
        start();
        pid_t first = speech.server;
        std::thread fault([first, signal] {
            std::this_thread::sleep_for(500ms);
            ::kill(first, signal);
        });
        const std::string longText = LongText;
        double took = secondsOf([&] { speech::sayToEnd(speech, 0, longText); });
        fault.join();
        double again = secondsOf([&] { speech::sayToEnd(speech, 0, longText); });
        EXPECT_LT(took, 0.5 + 1.0 + 1.2 + again);
        EXPECT_TRUE(speech.available);
        EXPECT_NE(speech.server, first);
        EXPECT_EQ(::kill(first, 0), -1);  // ended, not left to wake up
        std::string text = journalText();
        std::size_t notice = text.find("The speech server stopped and has been started again. ");
        ASSERT_NE(notice, std::string::npos);
        EXPECT_NE(text.find("231 0 " + longText, notice), std::string::npos);
        speech::stopSpeechServer(speech);
        std::filesystem::remove(journal);
    }
}

TEST_F(SpeechClient, AStoppedServerIsReplacedAndItsRequestIsNeverSpokenLate) {
    start();
    speech.requestTimeout = 300ms;
    pid_t first = speech.server;
    ::kill(first, SIGSTOP);
    speech::say(speech, 0, "stale request");
    EXPECT_TRUE(speech.available);
    EXPECT_NE(speech.server, first);
    EXPECT_EQ(::kill(first, 0), -1);  // ended, not left to wake up
    std::this_thread::sleep_for(300ms);
    // The new server says why, then the request that was dropped, once.
    std::string text = journalText();
    std::size_t restarted = text.find("The speech server stopped and has been started again. ");
    ASSERT_NE(restarted, std::string::npos);
    EXPECT_EQ(text.find("stale request"), text.rfind("stale request"));
    EXPECT_GT(text.find("131 0 stale request"), restarted);
}

// A text longer than the channel carries reaches the server in pieces, every one but the last
// spoken to its end; nothing is lost.
TEST_F(SpeechClient, ALongTextIsSpokenInPiecesOneAfterAnother) {
    start();
    speech.profile = channel::SpeechProfile::Quick;
    std::string question(200, 'q');
    std::string text = "Questions remaining, 3. " + std::string(40, 'w') + " " + question + " end";
    speech::say(speech, 0, text);
    auto pieces = speech::SpeechPieces(text, channel::MaxText);
    ASSERT_EQ(pieces.size(), 2u);
    std::string journalled = journalText();
    EXPECT_NE(journalled.find("231 0 " + pieces[0] + "\n131 0 " + pieces[1] + "\n"), std::string::npos) << journalled;
    std::u16string wide = codepage::utf8ToUtf16("Zażółć gęślą jaźń, zażółć gęślą jaźń, zażółć gęślą jaźń.");
    speech::sayWide(speech, 0, wide);
    auto widePieces = speech::SpeechPieces(wide, channel::TextWideUnits);
    ASSERT_EQ(widePieces.size(), 2u);
    journalled = journalText();
    EXPECT_NE(journalled.find("241 0 " + codepage::utf16ToUtf8(widePieces[0]) + "\n141 0 " +
                              codepage::utf16ToUtf8(widePieces[1]) + "\n"),
              std::string::npos)
        << journalled;
}

TEST(SpeechPieces, BreakAfterSentencesOrSpacesAndKeepEverything) {
    using Pieces = std::vector<std::string>;
    using speech::SpeechPieces;
    EXPECT_EQ(SpeechPieces(std::string("short"), 10), Pieces{"short"});
    EXPECT_EQ(SpeechPieces(std::string(""), 10), Pieces{""});
    EXPECT_EQ(SpeechPieces(std::string("one two three four"), 10), (Pieces{"one two ", "three four"}));
    EXPECT_EQ(SpeechPieces(std::string("one two three fours"), 10), (Pieces{"one two ", "three ", "fours"}));
    EXPECT_EQ(SpeechPieces(std::string("abcdefghijkl"), 5), (Pieces{"abcde", "fghij", "kl"}));
    EXPECT_EQ(SpeechPieces(std::string("0123456789"), 10), Pieces{"0123456789"});
    // The last sentence's end in the room wins over a later space, however early it is.
    EXPECT_EQ(SpeechPieces(std::string("It is one. Then two more"), 16), (Pieces{"It is one. ", "Then two more"}));
    EXPECT_EQ(SpeechPieces(std::string("Go. Then two more words"), 16), (Pieces{"Go. ", "Then two more ", "words"}));
    EXPECT_EQ(SpeechPieces(std::string("Why? So! Yes. And more"), 16), (Pieces{"Why? So! Yes. ", "And more"}));
    // A piece never ends between the halves of a surrogate pair.
    std::u16string dogs = u"\U0001F436\U0001F436\U0001F436";
    auto wide = SpeechPieces(dogs, 3);
    ASSERT_EQ(wide.size(), 3u);
    for (const auto& piece : wide) EXPECT_EQ(piece, u"\U0001F436");
}

TEST_F(SpeechClient, AChannelThatCannotBeWrittenSwitchesSpeechOffWithItsNotice) {
    start();
    auto folder = channelFolder();
    bool bound = false;
    if (::geteuid() == 0) {
        // Root writes through permissions: a read-only bind mount in a mount namespace of our own.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
            GTEST_SKIP() << "no mount namespace";
        bound = ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        ASSERT_TRUE(bound);
    } else {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    double took = secondsOf([&] { speech::say(speech, 0, "never delivered"); });
    EXPECT_FALSE(speech.available);
    EXPECT_EQ(speech.fault, speech::SpeechFault::NotStarted);
    EXPECT_EQ(speech::faultNotice(speech.fault), "Speech is off: the speech server could not start.");
    EXPECT_LT(took, 3.0);
    auto faulted = steady_clock::now();
    if (bound) ::umount(folder.c_str());
    else std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    // Writable again: the next request 5 s after the last try brings speech back, and says so.
    speech::say(speech, 0, "too soon");
    EXPECT_FALSE(speech.available);
    while (!speech.available && steady_clock::now() - faulted < 8s) {
        std::this_thread::sleep_for(200ms);
        speech::say(speech, 0, "delivered at last");
    }
    EXPECT_TRUE(speech.available);
    EXPECT_GE(steady_clock::now() - faulted, 4500ms);
    EXPECT_EQ(speech.fault, speech::SpeechFault::None);
    EXPECT_EQ(speech::faultNotice(speech.fault), "");
    std::string text = journalText();
    EXPECT_NE(text.find("131 1 Speech is back. \n131 0 delivered at last\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("too soon"), std::string::npos);
}

TEST_F(SpeechClient, AVoiceTheServerDidNotPublishSpeaksAsVoiceZero) {
    start();
    speech::say(speech, 40, "forty");
    speech::say(speech, speech.VoiceCount, "one too many");
    speech::say(speech, speech.VoiceCount - 1, "the last voice");
    std::string text = journalText();
    EXPECT_NE(text.find("131 0 forty"), std::string::npos);
    EXPECT_NE(text.find("131 0 one too many"), std::string::npos);
    EXPECT_NE(text.find("131 " + std::to_string(speech.VoiceCount - 1) + " the last voice"), std::string::npos);
}

TEST_F(SpeechClient, TheVoiceOfALanguageIsFoundFromItsLocaleIdentifier) {
    ScopedEnvironment english{{"LC_ALL", "en_US.UTF-8"}};
    start();
    auto nameOf = [&](std::uint32_t lcid) {
        std::int32_t voice = speech::voiceOfLanguage(speech, lcid);
        return voice < 0 ? std::string("none") : speech.VoiceNames[static_cast<std::size_t>(voice)];
    };
    const std::pair<std::uint32_t, std::string> cases[] = {
        {0x0415, "Polish"},
        {0x0804, "Chinese (Mandarin, latin as English)"},
        {0x0C04, "Chinese (Cantonese)"},
        {0x040C, "French (France)"},
        {0x080A, "Spanish (Spain)"},  // Mexico: the published Spanish voice
        {0x0422, "Ukrainian"},
        {0x0465, "none"},  // Divehi: espeak-ng does not speak it
    };
    for (const auto& [lcid, name] : cases) EXPECT_EQ(nameOf(lcid), name) << std::hex << lcid;
}

TEST_F(SpeechClient, QuickProfileKeepsTheOrderingGuarantees) {
    start();
    speech.profile = channel::SpeechProfile::Quick;
    const std::string longText = LongText;
    double say = secondsOf([&] { speech::say(speech, 0, longText); });
    EXPECT_LT(say, 0.1);  // none of the standard profile's 300 ms of waits
    double next = secondsOf([&] { speech::say(speech, 0, "next"); });
    EXPECT_LT(next, 0.2);  // the first utterance was cut off, not waited for
    double toEnd = secondsOf([&] { speech::sayToEnd(speech, 0, longText); });
    EXPECT_GT(toEnd, 3.0);
    // A burst of key echoes: every text arrives whole, once, in order.
    std::filesystem::remove(journal);
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        speech::say(speech, 1, "echo " + std::to_string(i));
        expected += "131 1 echo " + std::to_string(i) + "\n";
    }
    EXPECT_TRUE(speech.available);
    EXPECT_EQ(journalText(), expected);
}

TEST(Spell, EveryCharacterFollowedByASpace) {
    const std::pair<std::string, std::string> cases[] = {{"", ""}, {"a", ""}, {"ab", "a b "}, {"abc", "a b c "}};
    for (const auto& [text, spelt] : cases) EXPECT_EQ(speech::spell(text), spelt) << text;
    EXPECT_EQ(speech::spellWide(u""), u"");
    EXPECT_EQ(speech::spellWide(u"ж"), u"");
    EXPECT_EQ(speech::spellWide(u"жы"), u"ж ы ");
}

}  // namespace
