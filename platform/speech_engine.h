#pragma once
// The speech platform of voxhost: espeak-ng voices synthesised into our own audio output, so that
// speaking asynchronously, pausing, asking whether a voice still speaks and speaking into a WAV
// file all work. One engine per process.

#include "platform/speech_engine_voices.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace speech_engine {

// Initialises espeak-ng and the audio output and builds the voice list for the given locale
// name ("pl_PL.UTF-8": Polish is the third voice). Without espeak-ng data there are no voices;
// without an audio device speech is silent.
void start(std::string_view locale);
void stop();

const std::vector<Voice>& voices();
// A language tag ("en-us", "pl") as people read it ("English (America)", "Polish").
std::string languageName(std::string_view tag);

// Speaks with voice `index`; with `toEnd` returns only when all of it has been heard.
// False when the index names no voice or the engine fails.
bool speak(int index, std::u16string_view text, bool toEnd);
// Stops the utterance under way at its next word (or at once with a short fade), and its synthesis.
void pause();
bool isSpeaking();
// Called while idle: releases the audio device once nothing is left to hear; true once it has.
bool idle();
// When the audio device took the first sound of the latest utterance (for measurements); the
// epoch when it has taken none yet.
std::chrono::steady_clock::time_point firstSoundTime();
// Speaks synchronously into a RIFF PCM file, replacing it.
bool speakToFile(int index, std::u16string_view text, const std::string& file);

}  // namespace speech_engine
