/*
 * Speaks UTF-16 text through espeak-ng, to the audio device or into a WAV file. For the device,
 * speak synthesises on a separate thread and onSynth hands each block of samples to speech_audio;
 * for a file, the caller's thread synthesises and onSynth collects the samples in memory. All of
 * it shares one global Engine, so a single synthesis runs at a time: speak, speakToFile and stop
 * first end and join the previous one. Until start has succeeded, no voice can be selected.
 */
#include "platform/speech_engine.h"

#include "platform/codepage.h"
#include "platform/speech_audio.h"
#include "platform/wav_file.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace speech_engine {
namespace {

struct Engine {
    bool ready = false;
    int sampleRate = 22050;
    std::vector<Voice> voices;
    std::vector<EngineVoice> listed;  // every voice espeak-ng has, as it lists them
    // Points to a local of speakToFile. It changes only while no synthesis thread runs, so onSynth
    // can read it without a lock.
    std::vector<std::int16_t>* fileSamples = nullptr;  // set while speaking into a file
    std::thread synthesis;                             // the utterance being synthesised
    std::atomic<bool> stopSynthesis{false};
};

Engine engine;

std::string readableName(const char* name) {
    std::string text = name ? name : "";
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// espeak-ng's languages field: a priority byte and a string each, ended by a NUL priority.
voice_language::Tags languagesOf(const char* field) {
    voice_language::Tags tags;
    // The step covers the priority byte, the string and its NUL: for 5 'e' 'n' 0 it is 2 + 2 = 4.
    for (; field && *field; field += std::strlen(field + 1) + 2)
        tags.push_back({field + 1, static_cast<unsigned char>(*field)});
    return tags;
}

std::vector<EngineVoice> listEspeakVoices() {
    std::vector<EngineVoice> list;
    const espeak_VOICE** all = espeak_ListVoices(nullptr);
    for (; all && *all; ++all) {
        const espeak_VOICE* v = *all;
        if (!v->languages || !v->identifier || std::strncmp(v->identifier, "mb/", 3) == 0) continue;
        voice_language::Tags tags = languagesOf(v->languages);
        if (!tags.empty()) list.push_back({readableName(v->name), std::move(tags)});
    }
    return list;
}

// espeak-ng calls this for each block of samples; returning 1 aborts the synthesis, 0 lets it go
// on. Word marks are skipped for files, since they only serve pausing.
int onSynth(short* samples, int count, espeak_EVENT* events) {
    if (engine.stopSynthesis) return 1;
    for (; events && events->type != espeakEVENT_LIST_TERMINATED; ++events)
        if (events->type == espeakEVENT_WORD && !engine.fileSamples)
            speech_audio::markWord(events->audio_position);
    if (samples && count > 0) {
        if (engine.fileSamples) engine.fileSamples->insert(engine.fileSamples->end(), samples, samples + count);
        else speech_audio::append(samples, static_cast<std::size_t>(count));
    }
    return 0;
}

bool selectVoice(int index) {
    if (!engine.ready || index < 0 || index >= static_cast<int>(engine.voices.size())) return false;
    const Voice& voice = engine.voices[static_cast<std::size_t>(index)];
    if (espeak_SetVoiceByName(voice.name.c_str()) != EE_OK) return false;
    espeak_SetParameter(espeakRATE, voice.rate, 0);
    return true;
}

// The size includes the closing NUL. In the synchronous mode set by start, this returns only after
// the samples have passed through onSynth.
bool synthesise(const std::string& utf8) {
    return espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                        nullptr) == EE_OK;
}

// Ends the synthesis under way: the callback refuses further samples.
void endSynthesis() {
    // The flag is cleared only after the join: earlier, the old synthesis could run on; left set,
    // the next one would be refused at its first block.
    engine.stopSynthesis = true;
    if (engine.synthesis.joinable()) engine.synthesis.join();
    engine.stopSynthesis = false;
}

}  // namespace

void start(std::string_view locale) {
    // Synchronous retrieval: espeak-ng is far faster than real time, so a whole utterance is
    // synthesised within milliseconds while the audio device already plays its first samples.
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    bool ok = espeak_ng_Initialize(&context) == ENS_OK &&
              espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 20, nullptr) == ENS_OK;
    if (context) espeak_ng_ClearErrorContext(&context);
    int rate = ok ? espeak_ng_GetSampleRate() : 0;
    // ready stays false here, so selectVoice refuses every index and the voice list stays empty.
    if (rate <= 0) return;
    engine.ready = true;
    engine.sampleRate = rate;
    espeak_SetSynthCallback(onSynth);
    engine.listed = listEspeakVoices();
    engine.voices = buildVoiceList(engine.listed, locale, espeakRATE_NORMAL);
    // The result is not needed: without a device speech_audio drops the samples, and speaking into
    // a file still works.
    speech_audio::open(rate);
}

void stop() {
    // The thread uses both speech_audio and espeak-ng, so it has to be joined before either is
    // shut down.
    endSynthesis();
    speech_audio::close();
    if (engine.ready) espeak_Terminate();
    engine.ready = false;
    engine.voices.clear();
    engine.listed.clear();
}

const std::vector<Voice>& voices() {
    return engine.voices;
}

std::string languageName(std::string_view tag) {
    return speech_engine::languageName(engine.listed, tag);
}

// Synthesis runs on a thread of its own, so that speaking begins with the first samples while the
// rest of the text is still being synthesised.
bool speak(int index, std::u16string_view text, bool toEnd) {
    // This must precede begin: the old thread calls finish as it ends, which would otherwise mark
    // the new utterance as finished.
    endSynthesis();
    speech_audio::begin();
    if (!selectVoice(index)) {
        // begin left the utterance unfinished; without this, isSpeaking would stay true with a
        // device present.
        speech_audio::finish();
        return false;
    }
    // The text is converted before the thread starts, because the view may not outlive this call.
    // finish runs even when synthesis fails, or waitForSound could block forever.
    engine.synthesis = std::thread([utf8 = codepage::utf16ToUtf8(text)] {
        synthesise(utf8);
        speech_audio::finish();
    });
    speech_audio::waitForSound();
    while (toEnd && speech_audio::isSpeaking()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// Does not join, so it returns quickly; the flag stays set until the next endSynthesis clears it.
void pause() {
    engine.stopSynthesis = true;
    speech_audio::pause();
}

bool isSpeaking() {
    return speech_audio::isSpeaking();
}

// Has to be called repeatedly, as the device is closed from here once an utterance has been heard.
bool idle() {
    return speech_audio::restWhenSilent();
}

std::chrono::steady_clock::time_point firstSoundTime() {
    return speech_audio::firstSampleTime();
}

// Blocks until the file is written. Sound already queued for the device plays on meanwhile.
bool speakToFile(int index, std::u16string_view text, const std::string& file) {
    endSynthesis();
    if (!selectVoice(index)) return false;
    std::vector<std::int16_t> samples;
    engine.fileSamples = &samples;
    bool ok = synthesise(codepage::utf16ToUtf8(text));
    engine.fileSamples = nullptr;
    return ok && wav_file::writeMono16(file, engine.sampleRate, samples);
}

}  // namespace speech_engine
