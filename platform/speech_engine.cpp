#include "platform/speech_engine.h"

#include "platform/codepage.h"
#include "platform/speech_audio.h"
#include "platform/wav_file.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace speech_engine {
namespace {

struct EspeakVoice {
    std::string language;     // "en-us"
    std::string description;  // "English (America)"
};

struct Engine {
    bool ready = false;
    int sampleRate = 22050;
    std::vector<Voice> voices;
    std::vector<std::int16_t>* fileSamples = nullptr;  // set while speaking into a file
};

Engine engine;

std::string readableName(const char* name) {
    std::string text = name ? name : "";
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

std::vector<EspeakVoice> listEspeakVoices() {
    std::vector<EspeakVoice> list;
    const espeak_VOICE** all = espeak_ListVoices(nullptr);
    for (; all && *all; ++all) {
        const espeak_VOICE* v = *all;
        if (!v->languages || !v->identifier || std::strncmp(v->identifier, "mb/", 3) == 0) continue;
        list.push_back({v->languages + 1, readableName(v->name)});
    }
    return list;
}

bool hasLanguage(const std::vector<EspeakVoice>& list, std::string_view language) {
    return std::any_of(list.begin(), list.end(), [&](const auto& v) { return v.language == language; });
}

// The espeak-ng language that fits a locale name: "pt_BR.UTF-8" gives "pt-br" when there is one,
// else "pt"; "" when the locale's language has no voice.
std::string localeLanguage(const std::vector<EspeakVoice>& list, std::string_view locale) {
    std::string name(locale.substr(0, locale.find_first_of(".@")));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return c == '_' ? '-' : static_cast<char>(std::tolower(c));
    });
    if (hasLanguage(list, name)) return name;
    std::string language = name.substr(0, name.find('-'));
    return hasLanguage(list, language) ? language : "";
}

void addVoice(std::vector<Voice>& out, std::string description, std::string name, int rate) {
    for (const auto& v : out)
        if (v.name == name && v.rate == rate) return;
    out.push_back({std::move(description), std::move(name), rate});
}

// English voices first (two different-sounding ones, then the locale's language as voice 2),
// then faster English voices, then the other languages.
std::vector<Voice> buildVoiceList(const std::vector<EspeakVoice>& list, std::string_view locale) {
    std::vector<Voice> out;
    if (list.empty()) return out;
    const int normal = espeakRATE_NORMAL;
    addVoice(out, "English (America), male", "en-us", normal);
    addVoice(out, "English (Great Britain), female", "en+f3", normal);
    std::string native = localeLanguage(list, locale);
    if (!native.empty() && !native.starts_with("en")) {
        for (const auto& v : list)
            if (v.language == native) addVoice(out, v.description, v.language, normal);
    }
    addVoice(out, "English (Great Britain), male", "en", normal);
    addVoice(out, "English (America), male, fast", "en-us", normal * 3 / 2);
    addVoice(out, "English (America), male, very fast", "en-us", normal * 2);
    addVoice(out, "English (Great Britain), female, fast", "en+f3", normal * 3 / 2);
    addVoice(out, "English (Great Britain), female, very fast", "en+f3", normal * 2);
    addVoice(out, "English (America), female", "en-us+f2", normal);
    for (const auto& v : list)
        if (!v.language.starts_with("en")) addVoice(out, v.description, v.language, normal);
    return out;
}

int onSynth(short* samples, int count, espeak_EVENT* events) {
    for (; events && events->type != espeakEVENT_LIST_TERMINATED; ++events)
        if (events->type == espeakEVENT_WORD && !engine.fileSamples)
            speech_audio::markWord(events->audio_position);
    if (samples && count > 0) {
        if (engine.fileSamples) engine.fileSamples->insert(engine.fileSamples->end(), samples, samples + count);
        else speech_audio::append(samples, static_cast<std::size_t>(count));
    }
    return 0;
}

bool synthesise(int index, std::u16string_view text) {
    if (!engine.ready || index < 0 || index >= static_cast<int>(engine.voices.size())) return false;
    const Voice& voice = engine.voices[static_cast<std::size_t>(index)];
    if (espeak_SetVoiceByName(voice.name.c_str()) != EE_OK) return false;
    espeak_SetParameter(espeakRATE, voice.rate, 0);
    std::string utf8 = codepage::utf16ToUtf8(text);
    return espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                        nullptr) == EE_OK;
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
    if (rate <= 0) return;
    engine.ready = true;
    engine.sampleRate = rate;
    espeak_SetSynthCallback(onSynth);
    engine.voices = buildVoiceList(listEspeakVoices(), locale);
    speech_audio::open(rate);
}

void stop() {
    speech_audio::close();
    if (engine.ready) espeak_Terminate();
    engine = Engine{};
}

const std::vector<Voice>& voices() {
    return engine.voices;
}

bool speak(int index, std::u16string_view text, bool toEnd) {
    speech_audio::begin();
    bool ok = synthesise(index, text);
    speech_audio::finish();
    if (!ok) return false;
    while (toEnd && speech_audio::isSpeaking()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void pause() {
    speech_audio::pause();
}

bool isSpeaking() {
    return speech_audio::isSpeaking();
}

void idle() {
    speech_audio::restWhenSilent();
}

bool speakToFile(int index, std::u16string_view text, const std::string& file) {
    std::vector<std::int16_t> samples;
    engine.fileSamples = &samples;
    bool ok = synthesise(index, text);
    engine.fileSamples = nullptr;
    return ok && wav_file::writeMono16(file, engine.sampleRate, samples);
}

}  // namespace speech_engine
