#include "parlomat/speech/speech_client.h"

#include "common/speech_channel.h"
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

// Waits until STATUS reads 100; the server's death is noticed at once.
Answer waitForDone(Speech& speech, Clock::duration limit) {
    auto deadline = Clock::now() + limit;
    do {
        awaitStatusChange(speech);
        if (getStatus() == channel::StatusDone) return Answer::Done;
        if (speech.server > 0 && child_process::hasEnded(speech.server)) return Answer::Gone;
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

template <typename PutText, typename Text>
void request(Speech& speech, std::int32_t voiceIndex, std::uint8_t code, PutText putText, Text text,
             std::size_t length, bool toEnd);

// A server that died, stopped answering or cannot be written to is ended and started once more;
// the request is dropped. When that fails, speech is off for the rest of the run.
void onFault(Speech& speech) {
    child_process::kill(speech.server);
    speech.server = -1;
    speech.available = false;
    if (speech.restarted) {
        speech.fault = SpeechFault::Stopped;
        return;
    }
    speech.restarted = true;
    putStatus(channel::StatusQuit);
    if (!launchServer(speech, {})) return;
    // Said at once, held or not: it belongs where the failed request was.
    request(speech, speech.EnglishVoice1.voiceIndex >= 0 ? speech.EnglishVoice1.voiceIndex : 0, channel::StatusSay,
            putText, Restarted, Restarted.size(), false);
}

template <typename PutText, typename Text>
void request(Speech& speech, std::int32_t voiceIndex, std::uint8_t code, PutText putText, Text text,
             std::size_t length, bool toEnd) {
    if (voiceIndex < 0 || !speech.available) return;
    // A voice the server did not publish (a settings file from another computer) speaks as voice 0.
    if (voiceIndex >= speech.VoiceCount) voiceIndex = 0;
    bool written = sendProfile(speech) && putText(text);
    if (!quick(speech)) std::this_thread::sleep_for(20ms);
    written = written && putVoice(voiceIndex);
    if (!quick(speech)) std::this_thread::sleep_for(20ms);
    written = written && putStatus(code);
    auto limit = speech.requestTimeout + (toEnd ? ToEndPerUnit * static_cast<int>(length) : Clock::duration{});
    if (!written || waitForDone(speech, limit) != Answer::Done) return onFault(speech);
    if (!quick(speech)) std::this_thread::sleep_for(50ms);
}

// Holding, a say or sayWide waits; true when it does.
bool held(Speech& speech, HeldRequest request) {
    if (!speech.holding || request.voiceIndex < 0 || !speech.available) return false;
    speech.held.push_back(std::move(request));
    return true;
}

void sendHeld(Speech& speech, const HeldRequest& r) {
    if (r.code == channel::StatusSayWide)
        return request(speech, r.voiceIndex, r.code, putTextWide, std::u16string_view(r.wide), r.wide.size(), false);
    request(speech, r.voiceIndex, r.code, putText, std::string_view(r.text), r.text.size(), false);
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

// Reads the ready flag every 100 ms until the server has published its voices.
bool awaitReady(Speech& speech, Clock::time_point firstRead) {
    auto deadline = Clock::now() + speech.readyTimeout;
    for (auto next = firstRead; Clock::now() < deadline; next += 100ms) {
        std::this_thread::sleep_until(next);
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
    bool reset = writable && resetVoiceList(0), ready = false;
    speech.server = reset ? child_process::start(speech.program) : -1;
    auto firstRead = Clock::now() + 100ms;
    if (whileStarting) whileStarting();
    if (speech.server > 0) ready = awaitReady(speech, firstRead) && putStatus(channel::StatusDone);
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
    std::this_thread::sleep_for(20ms);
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

void say(Speech& speech, std::int32_t voiceIndex, std::string_view text) {
    if (held(speech, {channel::StatusSay, voiceIndex, std::string(text), {}})) return;
    request(speech, voiceIndex, channel::StatusSay, putText, text, text.size(), false);
}

void sayToEnd(Speech& speech, std::int32_t voiceIndex, std::string_view text) {
    sendHeldRequests(speech);
    request(speech, voiceIndex, channel::StatusSayToEnd, putText, text, text.size(), true);
}

void sayWide(Speech& speech, std::int32_t voiceIndex, std::u16string_view text) {
    if (held(speech, {channel::StatusSayWide, voiceIndex, {}, std::u16string(text)})) return;
    request(speech, voiceIndex, channel::StatusSayWide, putTextWide, text, text.size(), false);
}

void sayWideToEnd(Speech& speech, std::int32_t voiceIndex, std::u16string_view text) {
    sendHeldRequests(speech);
    request(speech, voiceIndex, channel::StatusSayWideToEnd, putTextWide, text, text.size(), true);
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
    }
    return {};
}

}  // namespace speech
