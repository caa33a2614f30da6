#pragma once
// The two speech engines of voxhost behind one small table of calls, so that the requests are
// carried out the same way by either: the built-in one (espeak-ng) and the desktop one (the
// desktop's speech service).

#include "common/speech_channel.h"
#include "common/voice_language.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace voxhost {

struct PublishedVoice {
    std::string description;  // UTF-8
    voice_language::Tags languages;
};

struct EngineCalls {
    channel::SpeechEngine kind;
    std::vector<PublishedVoice> (*voices)();
    // Begins speaking; false when the index names no voice or the engine fails.
    bool (*speak)(int voice, std::u16string_view text);
    // Stops the utterance under way (the built-in engine at its next word or with a short fade).
    void (*cancel)();
    bool (*isSpeaking)();
    // While idle: the built-in engine's audio device rests once its utterance has been heard (the
    // desktop engine's stand-in too); true once it does, until the next utterance.
    bool (*idle)();
    std::chrono::steady_clock::time_point (*firstSoundTime)();
    // The engine has stopped working in mid-run; never for the built-in one.
    bool (*gone)();
};

extern const EngineCalls BuiltInEngine;
extern const EngineCalls DesktopEngine;

// Starts the engine chosen in the channel: the desktop one when it is chosen and answers within
// 500 ms of `startedAt` (its connection began at once, see beginEngines), else the built-in one,
// which always starts, as it also speaks what the desktop one cannot (wave files) and takes over
// should the desktop one stop.
const EngineCalls& startEngines(std::chrono::steady_clock::time_point startedAt);
// Begins connecting to the desktop engine when it is chosen, before anything else takes time.
void beginEngines();
void stopEngines();

// For each published voice of the desktop engine, the built-in voice that speaks its language
// best (0 when none does): what speaks when the built-in engine stands in for it.
std::vector<int> builtInStandIns(const std::vector<PublishedVoice>& desktopVoices);

}  // namespace voxhost
