/*
 * Puts the built-in and the desktop speech engine behind two tables of the same calls and decides
 * which one the server uses. beginEngines reads the choice and starts connecting, startEngines
 * then returns a table, and stopEngines ends both engines. The choice is kept in a file-wide flag
 * between the first two calls, so they must run in that order.
 */
#include "voxhost/engines.h"

#include "platform/codepage.h"
#include "platform/desktop_speech.h"
#include "platform/registry.h"
#include "platform/speech_engine.h"

namespace voxhost {
namespace {

using namespace std::chrono_literals;

// No answer within this time means the desktop engine is not there.
constexpr auto ConnectLimit = 500ms;
// Listing the desktop's voices takes seconds; the list of the last start is kept here, in the
// server's own value, and used again while the desktop's modules stay the same.
constexpr std::string_view DesktopVoiceCache = "desktop_voices";

// Stays false until beginEngines has run; startEngines then settles for the built-in engine.
bool desktopChosen = false;

bool readDesktopChoice() {
    auto key = registry::openKey(channel::KeyPath, false);
    auto value = key ? registry::readString(*key, channel::Engine) : std::nullopt;
    return channel::decodeCode(value, 0) == static_cast<std::uint8_t>(channel::SpeechEngine::Desktop);
}

// A missing key or value gives an empty string.
std::string readCache() {
    auto key = registry::openKey(channel::KeyPath, false);
    return key ? registry::readString(*key, DesktopVoiceCache).value_or("") : "";
}

void writeCache(const std::string& cache) {
    if (auto key = registry::openKey(channel::KeyPath, true)) registry::writeString(*key, DesktopVoiceCache, cache);
}

std::vector<PublishedVoice> builtInVoices() {
    std::vector<PublishedVoice> voices;
    for (const auto& v : speech_engine::voices()) voices.push_back({v.description, v.languages});
    return voices;
}

std::vector<PublishedVoice> desktopVoices() {
    std::vector<PublishedVoice> voices;
    for (const auto& v : desktop_speech::voices()) voices.push_back({v.description, v.languages});
    return voices;
}

bool builtInSpeak(int voice, std::u16string_view text) {
    return speech_engine::speak(voice, text, false);
}

// The server's poll asks this on every turn; the constant false keeps it from taking over from the
// built-in engine.
bool never() {
    return false;
}

}  // namespace

// Filled by position: isSpeaking and idle share a signature, so swapping them would still compile.
const EngineCalls BuiltInEngine = {
    channel::SpeechEngine::BuiltIn, builtInVoices,         builtInSpeak,
    speech_engine::pause,           speech_engine::isSpeaking, speech_engine::idle,
    speech_engine::firstSoundTime,  never,
};

const EngineCalls DesktopEngine = {
    channel::SpeechEngine::Desktop, desktopVoices,          desktop_speech::speak,
    desktop_speech::cancel,         desktop_speech::isSpeaking, speech_engine::idle,
    desktop_speech::firstSoundTime, desktop_speech::gone,
};

void beginEngines() {
    desktopChosen = readDesktopChoice();
    if (desktopChosen) desktop_speech::connect();
}

// The built-in engine starts first, and its start-up uses up part of the 500 ms. The cache is
// written back only when the desktop's start changed it. A connected desktop without voices also
// yields the built-in table.
const EngineCalls& startEngines(std::chrono::steady_clock::time_point startedAt) {
    std::string locale = codepage::localeName();
    speech_engine::start(locale);
    if (!desktopChosen || !desktop_speech::awaitConnection(startedAt + ConnectLimit)) return BuiltInEngine;
    std::string cache = readCache(), kept = cache;
    auto languageName = [](std::string_view tag) { return speech_engine::languageName(tag); };
    const auto& voices = desktop_speech::start(locale, cache, languageName);
    if (cache != kept) writeCache(cache);
    return voices.empty() ? BuiltInEngine : DesktopEngine;
}

void stopEngines() {
    desktop_speech::stop();
    speech_engine::stop();
}

// Only a voice's first language counts. Best matches of 3 and -1 give 3 and 0.
std::vector<int> builtInStandIns(const std::vector<PublishedVoice>& desktop) {
    std::vector<voice_language::Tags> builtIn;
    for (const auto& v : speech_engine::voices()) builtIn.push_back(v.languages);
    std::vector<int> standIns;
    for (const auto& v : desktop) {
        int best = v.languages.empty() ? -1 : voice_language::bestVoice(builtIn, v.languages.front().language);
        standIns.push_back(std::max(best, 0));
    }
    return standIns;
}

}  // namespace voxhost
