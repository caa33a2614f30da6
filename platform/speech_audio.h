#pragma once
// voxhost's audio output: one utterance at a time, fed by the synthesiser while the device plays it.
// Without an audio device the samples are dropped at once and nothing is ever "speaking".

#include <chrono>
#include <cstdint>
#include <vector>

namespace speech_audio {

// Opens the SDL audio device (mono, 16 bit). False when there is none; speech is then silent.
bool open(int sampleRate);
void close();

// Starts a new utterance, dropping what is left of the previous one.
void begin();
// Appends synthesised samples; leading silence of the utterance is trimmed.
void append(const std::int16_t* samples, std::size_t count);
// Marks where a word starts, in milliseconds from the start of the synthesised utterance.
void markWord(int audioPositionMs);
// No more samples will come for this utterance.
void finish();
// Waits until the utterance has samples to play or is finished, so that speaking can begin
// while the rest is still being synthesised; the device is opened for its first sound.
void waitForSound();

// Stops at the next word if one starts very soon, otherwise fades out at once.
void pause();
bool isSpeaking();
// Lets the device rest once the utterance has been heard: an idle server costs no CPU, and the
// next utterance is not queued behind the device's buffer of silence. True once it rests.
bool restWhenSilent();

// When the device took the first sample of the latest utterance (for measurements).
std::chrono::steady_clock::time_point firstSampleTime();

}  // namespace speech_audio
