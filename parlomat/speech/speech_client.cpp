#include "parlomat/speech/speech_client.h"

#include "platform/process.h"
#include "platform/registry.h"
#include "common/speech_channel.h"

#include <chrono>
#include <thread>

namespace speech {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Speaking to the end may take as long as the text; allow a slow voice.
constexpr auto ToEndPerUnit = 150ms;

void writeValue(std::string_view name, std::string_view bytes) {
    if (auto key = registry::openKey(channel::KeyPath, true)) registry::writeString(*key, name, bytes);
}

std::optional<std::string> readValue(std::string_view name, bool create) {
    auto key = registry::openKey(channel::KeyPath, create);
    return key ? registry::readString(*key, name) : std::nullopt;
}

// Polls STATUS every 10 ms until it reads 100; false when that takes longer than `limit`.
bool waitForDone(Clock::duration limit) {
    auto deadline = Clock::now() + limit;
    do {
        std::this_thread::sleep_for(10ms);
        if (getStatus() == channel::StatusDone) return true;
    } while (Clock::now() < deadline);
    return false;
}

template <typename PutText, typename Text>
void request(Speech& speech, std::int32_t voiceIndex, std::uint8_t code, PutText putText, Text text,
             std::size_t length, bool toEnd) {
    if (voiceIndex < 0 || !speech.available) return;
    putText(text);
    std::this_thread::sleep_for(20ms);
    putVoice(voiceIndex);
    std::this_thread::sleep_for(20ms);
    putStatus(code);
    auto limit = speech.requestTimeout + (toEnd ? ToEndPerUnit * static_cast<int>(length) : Clock::duration{});
    if (!waitForDone(limit)) {
        speech.available = false;
        return;
    }
    std::this_thread::sleep_for(50ms);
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

}  // namespace

void putText(std::string_view text) {
    writeValue(channel::Text, text);
}

void putTextWide(std::u16string_view text) {
    channel::TextWRecord record = channel::encodeTextWide(text);
    if (auto key = registry::openKey(channel::KeyPath, true))
        registry::writeBinary(*key, channel::TextWide, &record, sizeof record);
}

void putVoice(std::int32_t voiceIndex) {
    writeValue(channel::Voice, channel::encodeCode(static_cast<std::uint8_t>(voiceIndex & 0xFF)));
}

void putStatus(std::uint8_t code) {
    writeValue(channel::Status, channel::encodeCode(code));
}

std::uint8_t getStatus() {
    return channel::decodeCode(readValue(channel::Status, false), channel::ClientStatusDefault);
}

void resetVoiceList(std::uint8_t readyCode) {
    writeValue(channel::Ready, channel::encodeCode(readyCode));
    writeValue(channel::VoiceCount, "0");
    for (int i = 0; i < channel::MaxVoices; ++i) writeValue(channel::voiceValueName(i), "");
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
    for (int i = 0; i < channel::MaxVoices; ++i)
        speech.VoiceNames[static_cast<std::size_t>(i)] =
            channel::dropTrailingNul(readValue(channel::voiceValueName(i), true).value_or(""));
}

void startSpeechServer(Speech& speech, const std::string& program, std::chrono::milliseconds readyTimeout,
                       const std::function<void()>& whileStarting) {
    putStatus(channel::StatusQuit);
    speech.EnglishVoice1.voiceIndex = 1;
    speech.EnglishVoice2.voiceIndex = 2;
    speech.NativeVoice.voiceIndex = 3;
    std::this_thread::sleep_for(20ms);
    resetVoiceList(0);
    speech.available = false;
    // A registry root that cannot be written would leave the server unable to answer: found here
    // at once instead of after the ready wait.
    bool started = registry::rootWritable() && process::startDetached(program);
    auto nextRead = Clock::now() + 100ms;
    if (whileStarting) whileStarting();
    if (!started) return;
    auto deadline = Clock::now() + readyTimeout;
    while (Clock::now() < deadline) {
        std::this_thread::sleep_until(nextRead);
        nextRead += 100ms;
        if (getReadyFlag() == 1) {
            putStatus(channel::StatusDone);
            loadVoiceList(speech);
            speech.available = true;
            return;
        }
    }
}

void stopSpeechServer(Speech& speech) {
    if (speech.available) waitForDone(speech.requestTimeout);
    putStatus(channel::StatusQuit);
    speech.available = false;
}

void say(Speech& speech, std::int32_t voiceIndex, std::string_view text) {
    request(speech, voiceIndex, channel::StatusSay, putText, text, text.size(), false);
}

void sayToEnd(Speech& speech, std::int32_t voiceIndex, std::string_view text) {
    request(speech, voiceIndex, channel::StatusSayToEnd, putText, text, text.size(), true);
}

void sayWide(Speech& speech, std::int32_t voiceIndex, std::u16string_view text) {
    request(speech, voiceIndex, channel::StatusSayWide, putTextWide, text, text.size(), false);
}

void sayWideToEnd(Speech& speech, std::int32_t voiceIndex, std::u16string_view text) {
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

}  // namespace speech
