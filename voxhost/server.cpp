#include "voxhost/server.h"

#include "platform/codepage.h"
#include "platform/registry.h"
#include "common/speech_channel.h"
#include "common/voice_language.h"
#include "platform/speech_engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/signalfd.h>
#include <thread>
#include <unistd.h>

namespace voxhost {
namespace {

using namespace std::chrono_literals;

// Without a watch the server polls at the protocol's 10 ms, and so it does while its audio device
// is open, so that the device rests soon after an utterance; with one and a resting device it
// still looks this often whether its client is alive.
constexpr auto PollInterval = 10ms;
constexpr auto WatchedInterval = 250ms;
// The 500 polls of a server without a client, by the clock.
constexpr auto LonelyLimit = 500 * PollInterval;
constexpr std::u16string_view DesktopStopped = u"The desktop speech service stopped; the built-in voices speak now. ";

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

// Ending is due on SIGTERM, SIGINT or SIGHUP, and when the client that started us has gone.
bool mustEnd(Server& server) {
    signalfd_siginfo info;
    if (server.signals >= 0 && ::read(server.signals, &info, sizeof info) == sizeof info) server.ending = true;
    if (server.client > 0 && ::getppid() != server.client) server.ending = true;
    return server.ending;
}

bool statusIs(std::uint8_t code) {
    auto value = registry::readString(registry::keyAt(channel::KeyPath), channel::Status);
    return channel::decodeCode(value, channel::ServerStatusDefault) == code;
}

// A new client's start-up writes 200 even while a request is under way: the old server then ends,
// so that one server answers the channel.
bool quitWritten() {
    return statusIs(channel::StatusQuit);
}

bool quickProfile() {
    auto value = readValue(channel::Profile, false);
    return channel::decodeCode(value, 0) == static_cast<std::uint8_t>(channel::SpeechProfile::Quick);
}

// A fixed wait of the standard profile; ends early when the server must end.
void hold(Server& server, std::chrono::milliseconds wait) {
    channel_watch::Watch none;
    none.alsoFd = server.signals;
    channel_watch::wait(none, wait);
    mustEnd(server);
}

void stopPrevious(Server& server);

// Until all of the utterance has been heard, the client cuts it short (the user pressed a key),
// or the server must end. Unwatched, STATUS is read on every turn.
void waitForEndOfSpeech(Server& server) {
    bool cut = statusIs(channel::StatusCut);
    while (!cut && server.engine->isSpeaking() && !mustEnd(server)) {
        bool changed = channel_watch::wait(server.status, 2ms) == channel_watch::Wake::Changed;
        if (!changed && channel_watch::active(server.status)) continue;
        if (quitWritten()) server.ending = true;
        cut = statusIs(channel::StatusCut);
    }
    if (cut) stopPrevious(server);
}

void record(const Server& server, int code, int voice, std::u16string_view text) {
    if (server.journal.empty()) return;
    if (std::FILE* f = std::fopen(server.journal.c_str(), "a")) {
        std::fprintf(f, "%d %d %s\n", code, voice, codepage::utf16ToUtf8(text).c_str());
        std::fclose(f);
    }
}

// Written outside the audio thread: at the next request or wake after the sound began.
void recordFirstSound(Server& server) {
    auto first = server.engine->firstSoundTime();
    if (!server.soundPending || first == std::chrono::steady_clock::time_point{}) return;
    server.soundPending = false;
    if (std::FILE* f = std::fopen(server.soundLog.c_str(), "a")) {
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(first.time_since_epoch()).count();
        std::fprintf(f, "%lld\n", static_cast<long long>(ns));
        std::fclose(f);
    }
}

void stopPrevious(Server& server) {
    if (!server.voiceInUse) return;
    server.engine->cancel();
    // Looked at before the first wait: an utterance over already costs the next one nothing.
    while (server.engine->isSpeaking()) std::this_thread::sleep_for(1ms);
    server.voiceInUse = false;
}

// A published voice as the engine that speaks knows it: the same, or its built-in stand-in.
int engineVoice(const Server& server, int voice, const EngineCalls& engine) {
    if (server.published == engine.kind) return voice;
    bool known = voice >= 0 && voice < static_cast<int>(server.standIns.size());
    return known ? server.standIns[static_cast<std::size_t>(voice)] : -1;
}

bool speak(Server& server, int voice, std::u16string_view text) {
    bool speaking = server.engine->speak(engineVoice(server, voice, *server.engine), text);
    server.soundPending = speaking && !server.soundLog.empty();
    if (speaking) server.resting = false;
    return speaking;
}

// The desktop engine has stopped: the built-in one speaks for the rest of the run, and says so.
void takeOver(Server& server) {
    stopPrevious(server);
    server.engine = &BuiltInEngine;
    writeValue(channel::EngineInUse, channel::encodeCode(static_cast<std::uint8_t>(channel::SpeechEngine::BuiltIn)));
    record(server, 0, 0, DesktopStopped);
    server.voiceInUse = server.engine->speak(0, DesktopStopped);
    server.resting = false;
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

// The answer 100, unless a new client's start-up wrote 200 meanwhile: then this server ends
// rather than write over it.
void finishRequest(Server& server) {
    if (quitWritten()) server.ending = true;
    if (!server.ending) writeStatus(channel::StatusDone);
}

bool isToEnd(std::uint8_t code) {
    return code == channel::StatusSayToEnd || code == channel::StatusSayWideToEnd;
}

// The standard profile keeps the protocol's 10 ms and 100 ms waits; the quick one drops them.
void speakRequest(Server& server, std::uint8_t code) {
    bool quick = quickProfile();
    writeStatus(channel::StatusBusy);
    if (!quick) hold(server, 10ms);
    std::u16string text = requestText(code);
    if (text.empty()) text = u" ";
    if (!quick) hold(server, 100ms);
    recordFirstSound(server);
    stopPrevious(server);
    recordFirstSound(server);  // an utterance cut off at its very start sounds while it fades
    int voice = readVoiceIndex();
    record(server, code, voice, text);
    bool cutAlready = isToEnd(code) && statusIs(channel::StatusCut);
    server.voiceInUse = !cutAlready && speak(server, voice, text);
    if (server.voiceInUse && isToEnd(code)) waitForEndOfSpeech(server);
    if (!quick && !server.voiceInUse && isWide(code)) hold(server, 100ms);
    if (!quick && !isWide(code)) hold(server, 100ms);
    finishRequest(server);
}

void speakToFileRequest(Server& server) {
    stopPrevious(server);
    writeStatus(channel::StatusBusy);
    std::string folder = readPath();
    std::u16string text = requestText(channel::StatusSpeakToFile);
    if (text.empty()) text = u" ";
    int voice = readVoiceIndex();
    record(server, channel::StatusSpeakToFile, voice, text);
    // The desktop's service cannot speak into a file: the built-in engine does.
    speech_engine::speakToFile(engineVoice(server, voice, BuiltInEngine), text,
                               folder + std::string(channel::SpeakFileName));
    finishRequest(server);
}

}  // namespace

void publish(Server& server) {
    server.pollCount = 0;
    server.startedAt = std::chrono::steady_clock::now();
    auto voices = server.engine->voices();
    server.published = server.engine->kind;
    if (server.published != channel::SpeechEngine::BuiltIn) server.standIns = builtInStandIns(voices);
    writeValue(channel::EngineInUse, channel::encodeCode(static_cast<std::uint8_t>(server.published)));
    int count = std::min<int>(static_cast<int>(voices.size()), channel::MaxVoices);
    for (int i = 0; i < count; ++i) {
        const auto& voice = voices[static_cast<std::size_t>(i)];
        publishVoice(i, codepage::fromWide(codepage::utf8ToUtf16(voice.description)));
        writeValue(channel::languagesValueName(i), voice_language::encode(voice.languages));
    }
    publishVoice(count, "xvoices");
    // The idle code goes in before the ready flag: a client that sees the flag may write its
    // first request at once, and a code written after the flag could land on top of it.
    writeStatus(channel::StatusNone);
    writeValue(channel::Ready, channel::encodeCode(1));
}

bool poll(Server& server, bool look) {
    if (server.engine->gone()) takeOver(server);
    std::uint8_t code = look ? readStatus() : server.lastCode;
    server.lastCode = code;
    ++server.pollCount;
    bool lonely = std::chrono::steady_clock::now() - server.startedAt > LonelyLimit;
    if (code == channel::StatusNone && lonely) return false;
    if (code == channel::StatusQuit) return false;
    switch (code) {
    case channel::StatusSay:
    case channel::StatusSayWide:
    case channel::StatusSayToEnd:
    case channel::StatusSayWideToEnd:
        speakRequest(server, code);
        server.lastCode = channel::StatusDone;
        break;
    case channel::StatusSpeakToFile:
        speakToFileRequest(server);
        server.lastCode = channel::StatusDone;
        break;
    case channel::StatusCut:  // the utterance it meant has ended already
        writeStatus(channel::StatusDone);
        server.lastCode = channel::StatusDone;
        break;
    default:
        recordFirstSound(server);
        server.resting = server.engine->idle();
        break;
    }
    return !mustEnd(server);
}

// While STATUS is watched, a wake without a change reads nothing: an idle server costs no reads.
void run(Server& server) {
    for (;;) {
        bool wasWatched = server.status.wd >= 0;
        bool watched = channel_watch::active(server.status);
        auto wake = channel_watch::wait(server.status, watched && server.resting ? WatchedInterval : PollInterval);
        if (wake == channel_watch::Wake::Other || mustEnd(server)) return;
        bool look = wake == channel_watch::Wake::Changed || !watched || !wasWatched;
        if (!poll(server, look)) return;
    }
}

}  // namespace voxhost
