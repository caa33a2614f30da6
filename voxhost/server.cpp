#include "voxhost/server.h"

#include "platform/codepage.h"
#include "platform/registry.h"
#include "common/speech_channel.h"
#include "platform/speech_engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace voxhost {
namespace {

using namespace std::chrono_literals;

std::optional<registry::Key> channelKey(bool create) {
    return registry::openKey(channel::KeyPath, create);
}

std::optional<std::string> readValue(std::string_view name, bool create) {
    auto key = channelKey(create);
    return key ? registry::readString(*key, name) : std::nullopt;
}

// The server stores its strings with one terminating NUL.
void writeValue(std::string_view name, std::string text) {
    if (auto key = channelKey(true)) registry::writeString(*key, name, text + '\0');
}

// Read on every poll, so it costs one open and one read; the key is created only when missing.
std::uint8_t readStatus() {
    auto value = registry::readString(registry::keyAt(channel::KeyPath), channel::Status);
    if (!value) channelKey(true);
    return channel::decodeCode(value, channel::ServerStatusDefault);
}

void writeStatus(std::uint8_t code) {
    writeValue(channel::Status, channel::encodeCode(code));
}

std::string readText() {
    return channel::untilFirstNul(readValue(channel::Text, false).value_or(""));
}

std::u16string readTextWide() {
    auto key = channelKey(false);
    auto record = key ? registry::readBinary(*key, channel::TextWide) : std::nullopt;
    return record ? channel::decodeTextWide(record->data(), record->size()) : std::u16string();
}

int readVoiceIndex() {
    return channel::decodeCode(readValue(channel::Voice, false), channel::ServerVoiceDefault);
}

std::string readPath() {
    return channel::untilFirstNul(readValue(channel::OutputPath, true).value_or(""));
}

void publishVoice(int index, const std::string& description) {
    if (description == "xvoices") writeValue(channel::VoiceCount, std::to_string(index));
    else if (index >= 0 && index < channel::MaxVoices) writeValue(channel::voiceValueName(index), description);
}

void record(const Server& server, int code, int voice, std::u16string_view text) {
    if (server.journal.empty()) return;
    if (std::FILE* f = std::fopen(server.journal.c_str(), "a")) {
        std::fprintf(f, "%d %d %s\n", code, voice, codepage::utf16ToUtf8(text).c_str());
        std::fclose(f);
    }
}

void stopPrevious(Server& server) {
    if (!server.voiceInUse) return;
    speech_engine::pause();
    do std::this_thread::sleep_for(1ms);
    while (speech_engine::isSpeaking());
    server.voiceInUse = false;
}

bool isWide(std::uint8_t code) {
    return code == channel::StatusSayWide || code == channel::StatusSayWideToEnd;
}

std::u16string requestText(std::uint8_t code) {
    if (isWide(code)) return readTextWide();
    std::string text = readText();
    if (text.size() > channel::MaxText) text = " ";
    return codepage::toWide(text);
}

void speakRequest(Server& server, std::uint8_t code) {
    writeStatus(channel::StatusBusy);
    std::this_thread::sleep_for(10ms);
    std::u16string text = requestText(code);
    if (text.empty()) text = u" ";
    std::this_thread::sleep_for(100ms);
    stopPrevious(server);
    int voice = readVoiceIndex();
    record(server, code, voice, text);
    bool toEnd = code == channel::StatusSayToEnd || code == channel::StatusSayWideToEnd;
    server.voiceInUse = speech_engine::speak(voice, text, toEnd);
    if (!server.voiceInUse && isWide(code)) std::this_thread::sleep_for(100ms);
    if (!isWide(code)) std::this_thread::sleep_for(100ms);
    writeStatus(channel::StatusDone);
}

void speakToFileRequest(Server& server) {
    stopPrevious(server);
    writeStatus(channel::StatusBusy);
    std::string folder = readPath();
    std::u16string text = requestText(channel::StatusSpeakToFile);
    if (text.empty()) text = u" ";
    int voice = readVoiceIndex();
    record(server, channel::StatusSpeakToFile, voice, text);
    speech_engine::speakToFile(voice, text, folder + std::string(channel::SpeakFileName));
    writeStatus(channel::StatusDone);
}

}  // namespace

void publish(Server& server) {
    server.pollCount = 0;
    const auto& voices = speech_engine::voices();
    int count = std::min<int>(static_cast<int>(voices.size()), channel::MaxVoices);
    for (int i = 0; i < count; ++i)
        publishVoice(i, codepage::fromWide(codepage::utf8ToUtf16(voices[static_cast<std::size_t>(i)].description)));
    publishVoice(count, "xvoices");
    writeValue(channel::Ready, channel::encodeCode(1));
    writeStatus(channel::StatusNone);
}

bool poll(Server& server) {
    std::uint8_t code = readStatus();
    ++server.pollCount;
    if (code == channel::StatusNone && server.pollCount > 500) return false;
    if (code == channel::StatusQuit) return false;
    switch (code) {
    case channel::StatusSay:
    case channel::StatusSayWide:
    case channel::StatusSayToEnd:
    case channel::StatusSayWideToEnd:
        speakRequest(server, code);
        break;
    case channel::StatusSpeakToFile:
        speakToFileRequest(server);
        break;
    default:
        speech_engine::idle();
        break;
    }
    return true;
}

void run(Server& server) {
    auto next = std::chrono::steady_clock::now();
    for (;;) {
        next += 10ms;
        std::this_thread::sleep_until(next);
        if (!poll(server)) return;
        // Like a timer, never fire a backlog after a long request.
        next = std::max(next, std::chrono::steady_clock::now());
    }
}

}  // namespace voxhost
