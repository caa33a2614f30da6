#include "parlomat/speech/speech_client.h"

#include "common/speech_channel.h"
#include "parlomat/speech/speech_pieces.h"
#include "platform/channel_lock.h"
#include "platform/child_process.h"
#include "platform/locale_id.h"
#include "platform/registry.h"

#include <chrono>
#include <thread>

namespace speech {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Speaking to the end may take as long as the text; allow a slow voice.
constexpr auto ToEndPerUnit = 150ms;
// How long the start-up waits for a server of an earlier run to let go of the channel.
constexpr auto OldServerLimit = 2s;
constexpr std::string_view Restarted = "The speech server stopped and has been started again. ";
constexpr std::string_view SpeechBack = "Speech is back. ";
constexpr auto ChannelRetry = 5s;

bool writeValue(std::string_view name, std::string_view bytes) {
    auto key = registry::openKey(channel::KeyPath, true);
    return key && registry::writeString(*key, name, bytes);
}

std::optional<std::string> readValue(std::string_view name, bool create) {
    auto key = registry::openKey(channel::KeyPath, create);
    return key ? registry::readString(*key, name) : std::nullopt;
}

bool quick(const Speech& speech) {
    return speech.profile == channel::SpeechProfile::Quick;
}

// The next look at STATUS: after 10 ms in the standard profile; in the quick one as soon as it
// changes (10 ms at most, should a change go unreported).
void awaitStatusChange(Speech& speech) {
    if (!quick(speech)) return std::this_thread::sleep_for(10ms);
    if (speech.status.fd < 0)
        speech.status = channel_watch::open(registry::keyAt(channel::KeyPath).folder,
                                            std::string(channel::Status) + ".sz");
    channel_watch::wait(speech.status, 10ms);
}

enum class Answer { Done, Gone, Late };

bool inputWaiting(const Speech& speech) {
    return speech.inputWaiting && speech.inputWaiting();
}

bool isToEnd(std::uint8_t code) {
    return code == channel::StatusSayToEnd || code == channel::StatusSayWideToEnd;
}

// A server that makes no progress: it has not taken up the request (STATUS still holds its code)
// or it has been stopped, for this long.
constexpr auto StallLimit = 1s;

struct Progress {
    Clock::time_point since;            // when the wait began
    Clock::time_point stoppedSince{};   // when the server was first seen stopped
};

bool stalled(const Speech& speech, std::uint8_t status, std::uint8_t code, Progress& progress) {
    auto now = Clock::now();
    if (code != 0 && status == code && now - progress.since >= StallLimit) return true;
    if (!child_process::isStopped(speech.server)) {
        progress.stoppedSince = {};
        return false;
    }
    if (progress.stoppedSince == Clock::time_point{}) progress.stoppedSince = now;
    return now - progress.stoppedSince >= StallLimit;
}

// Waits until STATUS reads 100; the server's death is noticed at once, a stall within a second.
// `code` is the request's own code (0: none to wait for). A text spoken to its end is told to stop
// once the server has taken it and the user's input is waiting.
Answer waitForDone(Speech& speech, Clock::duration limit, std::uint8_t code = 0) {
    Progress progress{Clock::now()};
    auto deadline = progress.since + limit;
    bool cuttable = isToEnd(code);
    do {
        awaitStatusChange(speech);
        std::uint8_t status = getStatus();
        if (status == channel::StatusDone) return Answer::Done;
        if (speech.server > 0 && child_process::hasEnded(speech.server)) return Answer::Gone;
        if (speech.server > 0 && stalled(speech, status, code, progress)) return Answer::Late;
        if (cuttable && status == channel::StatusBusy && inputWaiting(speech)) {
            cuttable = false;
            if (putStatus(channel::StatusCut)) deadline = Clock::now() + speech.requestTimeout;
        }
    } while (Clock::now() < deadline);
    return Answer::Late;
}

bool sendProfile(Speech& speech) {
    if (speech.profileSent == speech.profile) return true;
    if (!writeValue(channel::Profile, channel::encodeCode(static_cast<std::uint8_t>(speech.profile)))) return false;
    speech.profileSent = speech.profile;
    return true;
}

bool launchServer(Speech& speech, const std::function<void()>& whileStarting);

// The channel is tried again 5 s after a write failed.
void noteChannelWrite(Speech& speech, bool written) {
    speech.channelWritable = written;
    if (!written) speech.nextChannelTry = Clock::now() + ChannelRetry;
}

std::int32_t restartVoice(const Speech& speech) {
    return speech.EnglishVoice1.voiceIndex >= 0 ? speech.EnglishVoice1.voiceIndex : 0;
}

// Said at once, held or not: it belongs where the failed request was.
void sayNow(Speech& speech, std::string_view text);

// Before the server starts: the engine it is to speak with, and the built-in one as the engine in
// use until the server writes its own (a server that knows nothing of engines never does).
bool sendEngine(const Speech& speech) {
    return writeValue(channel::Engine, channel::encodeCode(static_cast<std::uint8_t>(speech.engine))) &&
           writeValue(channel::EngineInUse, channel::encodeCode(0));
}

channel::SpeechEngine engineOf(const std::optional<std::string>& value) {
    return channel::decodeCode(value, 0) == static_cast<std::uint8_t>(channel::SpeechEngine::Desktop)
               ? channel::SpeechEngine::Desktop
               : channel::SpeechEngine::BuiltIn;
}

// A server that died, stopped answering or cannot be written to is ended and started once more;
// then the request is made again. When that fails, speech is off; only a channel that could not
// be written is tried again later (tryChannelAgain).
bool restartAfterFault(Speech& speech) {
    child_process::kill(speech.server);
    speech.server = -1;
    speech.available = false;
    if (speech.restarted) {
        speech.fault = speech.channelWritable ? SpeechFault::Stopped : SpeechFault::NotStarted;
        return false;
    }
    speech.restarted = true;
    putStatus(channel::StatusQuit);
    if (!launchServer(speech, {})) return false;
    sayNow(speech, Restarted);
    return speech.available;
}

// A registry folder that was read-only or full for a moment: at most every 5 s, the next request
// tries the channel again, and says so when speech is back.
bool tryChannelAgain(Speech& speech) {
    auto now = Clock::now();
    if (speech.channelWritable || now < speech.nextChannelTry) return false;
    speech.nextChannelTry = now + ChannelRetry;
    if (!registry::rootWritable() || !launchServer(speech, {})) return false;
    sayNow(speech, SpeechBack);
    return speech.available;
}

// One request of a text that the channel carries at once; false after a fault.
template <typename PutText, typename Text>
bool requestOnce(Speech& speech, std::int32_t voiceIndex, std::uint8_t code, PutText putText, Text text) {
    bool toEnd = isToEnd(code);
    bool written = sendProfile(speech) && putText(text);
    if (!quick(speech)) std::this_thread::sleep_for(20ms);
    written = written && putVoice(voiceIndex);
    if (!quick(speech)) std::this_thread::sleep_for(20ms);
    written = written && putStatus(code);
    noteChannelWrite(speech, written);
    auto limit = speech.requestTimeout + (toEnd ? ToEndPerUnit * static_cast<int>(text.size()) : Clock::duration{});
    if (!written || waitForDone(speech, limit, code) != Answer::Done) return false;
    if (!quick(speech)) std::this_thread::sleep_for(50ms);
    return true;
}

struct Codes {
    std::uint8_t toEnd;  // every piece but the last is spoken to its end, so the next does not cut it off
    std::uint8_t last;
};

// A request whose piece was dropped by a fault makes it again after the restart's own sentence.
template <typename PutText, typename String>
void request(Speech& speech, std::int32_t voiceIndex, Codes codes, PutText putText, const String& text,
             std::size_t limit) {
    if (voiceIndex < 0 || (!speech.available && !tryChannelAgain(speech))) return;
    // A voice the server did not publish (a settings file from another computer) speaks as voice 0.
    if (voiceIndex >= speech.VoiceCount) voiceIndex = 0;
    auto pieces = SpeechPieces(text, limit);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::uint8_t code = i + 1 < pieces.size() ? codes.toEnd : codes.last;
        // The user's input comes first: a text to its end is not begun, the rest of a long one dropped.
        if ((i > 0 || isToEnd(code)) && inputWaiting(speech)) return;
        std::basic_string_view<typename String::value_type> piece(pieces[i]);
        if (requestOnce(speech, voiceIndex, code, putText, piece)) continue;
        if (!restartAfterFault(speech) || !requestOnce(speech, voiceIndex, code, putText, piece)) return;
    }
}

// Holding, a say or sayWide waits; true when it does.
bool held(Speech& speech, HeldRequest request) {
    if (!speech.holding || request.voiceIndex < 0 || !speech.available) return false;
    speech.held.push_back(std::move(request));
    return true;
}

void sendHeld(Speech& speech, const HeldRequest& r) {
    if (r.code == channel::StatusSayWide)
        return request(speech, r.voiceIndex, {channel::StatusSayWideToEnd, r.code}, putTextWide, r.wide,
                       channel::TextWideUnits);
    request(speech, r.voiceIndex, {channel::StatusSayToEnd, r.code}, putText, r.text, channel::MaxText);
}

void sayNow(Speech& speech, std::string_view text) {
    request(speech, restartVoice(speech), {channel::StatusSayToEnd, channel::StatusSay}, putText, std::string(text),
            channel::MaxText);
}

template <typename String>
String spaced(const String& text) {
    String out;
    if (text.size() < 2) return out;
    for (auto c : text) {
        out += c;
        out += ' ';
    }
    return out;
}

// Reads the ready flag until the server has published its voices: every 100 ms in the standard
// profile; in the quick one at once, then whenever the flag changes (every 100 ms at the latest,
// should a change go unreported).
bool awaitReady(Speech& speech, channel_watch::Watch& flag, Clock::time_point firstRead) {
    auto deadline = Clock::now() + speech.readyTimeout;
    for (auto next = quick(speech) ? Clock::now() : firstRead; Clock::now() < deadline; next += 100ms) {
        if (!quick(speech)) std::this_thread::sleep_until(next);
        else channel_watch::wait(flag, std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()));
        if (getReadyFlag() == 1) return true;
        if (child_process::hasEnded(speech.server)) return false;
    }
    return false;
}

// The handshake from the reset of the voice list on: false, with the fault set, when the server
// is missing, does not get ready or the channel cannot be written.
bool launchServer(Speech& speech, const std::function<void()>& whileStarting) {
    // A registry root that cannot be written would leave the server unable to answer: found here
    // at once, without waiting for an old server or the handshake.
    bool writable = registry::rootWritable();
    if (writable) channel_lock::waitUntilFree(registry::keyAt(channel::KeyPath).folder, OldServerLimit);
    bool reset = writable && resetVoiceList(0) && sendEngine(speech), ready = false;
    noteChannelWrite(speech, reset);
    // Watched from before the start, so that the server's flag cannot go unseen.
    channel_watch::Watch flag;
    if (reset && quick(speech))
        flag = channel_watch::open(registry::keyAt(channel::KeyPath).folder, std::string(channel::Ready) + ".sz");
    speech.server = reset ? child_process::start(speech.program) : -1;
    auto firstRead = Clock::now() + 100ms;
    if (whileStarting) whileStarting();
    if (speech.server > 0) ready = awaitReady(speech, flag, firstRead) && putStatus(channel::StatusDone);
    channel_watch::close(flag);
    speech.profileSent.reset();
    if (ready) {
        loadVoiceList(speech);
        speech.available = true;
        speech.fault = SpeechFault::None;
        return true;
    }
    speech.fault = reset && speech.server < 0 ? SpeechFault::Missing : SpeechFault::NotStarted;
    child_process::kill(speech.server);
    speech.server = -1;
    return false;
}

}  // namespace

bool putText(std::string_view text) {
    return writeValue(channel::Text, text);
}

bool putTextWide(std::u16string_view text) {
    channel::TextWRecord record = channel::encodeTextWide(text);
    auto key = registry::openKey(channel::KeyPath, true);
    return key && registry::writeBinary(*key, channel::TextWide, &record, sizeof record);
}

bool putVoice(std::int32_t voiceIndex) {
    return writeValue(channel::Voice, channel::encodeCode(static_cast<std::uint8_t>(voiceIndex & 0xFF)));
}

bool putStatus(std::uint8_t code) {
    return writeValue(channel::Status, channel::encodeCode(code));
}

std::uint8_t getStatus() {
    return channel::decodeCode(readValue(channel::Status, false), channel::ClientStatusDefault);
}

bool resetVoiceList(std::uint8_t readyCode) {
    bool ok = writeValue(channel::Ready, channel::encodeCode(readyCode)) && writeValue(channel::VoiceCount, "0");
    for (int i = 0; i < channel::MaxVoices && ok; ++i) ok = writeValue(channel::voiceValueName(i), "");
    return ok;
}

std::uint8_t getReadyFlag() {
    return channel::decodeCode(readValue(channel::Ready, true), channel::ClientReadyDefault);
}

void loadVoiceList(Speech& speech) {
    readValue(channel::Ready, true);
    std::string count = channel::dropTrailingNul(readValue(channel::VoiceCount, true).value_or("0"));
    speech.VoiceCount = 0;
    for (char c : count) {
        if (c < '0' || c > '9' || speech.VoiceCount > channel::MaxVoices) break;
        speech.VoiceCount = speech.VoiceCount * 10 + (c - '0');
    }
    speech.engineInUse = engineOf(readValue(channel::EngineInUse, false));
    // Never more than the server can have published.
    speech.VoiceCount = std::min<std::int32_t>(speech.VoiceCount, channel::MaxVoices);
    for (std::size_t i = 0; i < channel::MaxVoices; ++i) {
        int index = static_cast<int>(i);
        speech.VoiceNames[i] = channel::dropTrailingNul(readValue(channel::voiceValueName(index), true).value_or(""));
        auto languages = readValue(channel::languagesValueName(index), false);
        bool published = index < speech.VoiceCount && languages;
        speech.VoiceLanguages[i] = published ? voice_language::decode(channel::untilFirstNul(*languages))
                                             : voice_language::Tags{};
    }
}

void startSpeechServer(Speech& speech, const std::string& program, std::chrono::milliseconds readyTimeout,
                       const std::function<void()>& whileStarting) {
    putStatus(channel::StatusQuit);
    speech.EnglishVoice1.voiceIndex = 1;
    speech.EnglishVoice2.voiceIndex = 2;
    speech.NativeVoice.voiceIndex = 3;
    if (!quick(speech)) std::this_thread::sleep_for(20ms);
    speech.available = false;
    speech.program = program;
    speech.readyTimeout = readyTimeout;
    speech.restarted = false;
    launchServer(speech, whileStarting);
}

void stopSpeechServer(Speech& speech) {
    holdRequests(speech, false);
    if (speech.available) waitForDone(speech, speech.requestTimeout);
    putStatus(channel::StatusQuit);
    speech.available = false;
    channel_watch::close(speech.status);
}

void holdRequests(Speech& speech, bool hold) {
    if (!hold) sendHeldRequests(speech);
    speech.holding = hold;
}

void sendHeldRequests(Speech& speech) {
    while (!speech.held.empty()) {
        HeldRequest next = std::move(speech.held.front());
        speech.held.erase(speech.held.begin());
        sendHeld(speech, next);
    }
}

void switchSpeechEngine(Speech& speech, channel::SpeechEngine engine) {
    speech.engine = engine;
    if (!speech.available) return;
    pid_t old = speech.server;
    stopSpeechServer(speech);
    launchServer(speech, {});  // waits until the old server has let go of the channel
    child_process::kill(old);  // reaped; ended at once should it still run
    if (!speech.available) restartAfterFault(speech);
}

channel::SpeechEngine engineSpeaking(const Speech& speech) {
    return speech.available ? engineOf(readValue(channel::EngineInUse, false)) : speech.engineInUse;
}

void say(Speech& speech, std::int32_t voiceIndex, std::string_view text) {
    if (held(speech, {channel::StatusSay, voiceIndex, std::string(text), {}})) return;
    request(speech, voiceIndex, {channel::StatusSayToEnd, channel::StatusSay}, putText, std::string(text),
            channel::MaxText);
}

void sayToEnd(Speech& speech, std::int32_t voiceIndex, std::string_view text) {
    sendHeldRequests(speech);
    request(speech, voiceIndex, {channel::StatusSayToEnd, channel::StatusSayToEnd}, putText, std::string(text),
            channel::MaxText);
}

void sayWide(Speech& speech, std::int32_t voiceIndex, std::u16string_view text) {
    if (held(speech, {channel::StatusSayWide, voiceIndex, {}, std::u16string(text)})) return;
    request(speech, voiceIndex, {channel::StatusSayWideToEnd, channel::StatusSayWide}, putTextWide,
            std::u16string(text), channel::TextWideUnits);
}

void sayWideToEnd(Speech& speech, std::int32_t voiceIndex, std::u16string_view text) {
    sendHeldRequests(speech);
    request(speech, voiceIndex, {channel::StatusSayWideToEnd, channel::StatusSayWideToEnd}, putTextWide,
            std::u16string(text), channel::TextWideUnits);
}

const VoiceSlot& voiceSlot(const Speech& speech, Voice voice) {
    if (voice == Voice::English1) return speech.EnglishVoice1;
    if (voice == Voice::English2) return speech.EnglishVoice2;
    return speech.NativeVoice;
}

void sayEnglish(Speech& speech, int selector, std::string_view text) {
    if (selector == 1) say(speech, speech.EnglishVoice1.voiceIndex, text);
    else if (selector == 2) say(speech, speech.EnglishVoice2.voiceIndex, text);
}

std::string spell(std::string_view text) {
    return spaced(std::string(text));
}

std::u16string spellWide(std::u16string_view text) {
    return spaced(std::u16string(text));
}

void nameVoiceSlots(Speech& speech) {
    for (VoiceSlot* slot : {&speech.EnglishVoice1, &speech.EnglishVoice2, &speech.NativeVoice}) {
        bool known = slot->voiceIndex >= 0 && slot->voiceIndex < channel::MaxVoices;
        slot->voiceName = known ? speech.VoiceNames[static_cast<std::size_t>(slot->voiceIndex)] : "";
    }
}

std::int32_t voiceOfLanguage(const Speech& speech, std::uint32_t lcid) {
    std::vector<voice_language::Tags> voices(speech.VoiceLanguages.begin(),
                                             speech.VoiceLanguages.begin() + speech.VoiceCount);
    for (const auto& entry : locale_id::localeTable())
        if (entry.lcid == lcid) return voice_language::bestVoice(voices, voice_language::localeTag(entry.name));
    return -1;
}

std::string_view faultNotice(SpeechFault fault) {
    switch (fault) {
    case SpeechFault::None: return {};
    case SpeechFault::Missing: return "Speech is off: the speech server voxhost is missing.";
    case SpeechFault::NotStarted: return "Speech is off: the speech server could not start.";
    case SpeechFault::Stopped: return "Speech is off: the speech server stopped.";
    case SpeechFault::NoSound: return "No sound output was found: speech and sounds are off.";
    }
    return {};
}

}  // namespace speech
