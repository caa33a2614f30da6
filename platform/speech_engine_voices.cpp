#include "platform/speech_engine_voices.h"

#include <array>

namespace speech_engine {
namespace {

// The languages of the program's language table that espeak-ng speaks, by the number of their
// speakers, most first (espeak-ng's tag of each). Polish and Ukrainian follow the first twenty:
// the options screen names a Polish voice for the Russian character set, and with them every
// Cyrillic and Latin learner of the table's large languages finds a voice among the 31.
constexpr std::array<std::string_view, 70> LanguagesBySpeakers = {
    "cmn", "hi", "es", "fr", "ar", "bn", "pt-br", "ru", "ur", "id",  //
    "de", "ja", "mr", "te", "tr", "ta", "yue", "vi", "ko", "fa",     //
    "pl", "uk",                                                      //
    "sw", "it", "gu", "th", "kn", "ml", "pa", "uz", "ms", "nl",      //
    "ro", "az", "af", "kk", "el", "hu", "sv", "tn", "cs", "sr",      //
    "he", "ca", "bg", "qu", "sq", "da", "fi", "sk", "nb", "hr",      //
    "hy", "tt", "ky", "be", "ka", "kok", "lt", "bs", "sl", "lv",     //
    "mk", "et", "cy", "eu", "is", "mt", "mi", "smj",                 //
};

// The voice that speaks `tag` best, by espeak-ng's priorities; nullptr when none does.
const EngineVoice* voiceOf(const std::vector<EngineVoice>& list, std::string_view tag) {
    std::vector<voice_language::Tags> tags;
    for (const auto& v : list) tags.push_back(v.languages);
    int best = voice_language::bestVoice(tags, tag);
    return best < 0 ? nullptr : &list[static_cast<std::size_t>(best)];
}

void addVoice(std::vector<Voice>& out, std::string description, std::string name, int rate,
              const voice_language::Tags& languages) {
    for (const auto& v : out)
        if (v.name == name && v.rate == rate) return;
    out.push_back({std::move(description), std::move(name), rate, languages});
}

// The espeak-ng voice of the locale's language; nullptr when it is English or not spoken.
const EngineVoice* localeVoice(const std::vector<EngineVoice>& list, std::string_view locale) {
    const EngineVoice* voice = voiceOf(list, voice_language::localeTag(locale));
    return voice && !voice->languages.front().language.starts_with("en") ? voice : nullptr;
}

struct EnglishVoice {
    std::string_view description;
    std::string_view name;
    int ratePercent;
};

// After the first two (and the locale's language), in this order.
constexpr std::array<EnglishVoice, 8> EnglishVoices = {{
    {"English (America), male", "en-us", 100},
    {"English (Great Britain), female", "en+f3", 100},
    {"English (Great Britain), male", "en", 100},
    {"English (America), male, fast", "en-us", 150},
    {"English (America), male, very fast", "en-us", 200},
    {"English (Great Britain), female, fast", "en+f3", 150},
    {"English (Great Britain), female, very fast", "en+f3", 200},
    {"English (America), female", "en-us+f2", 100},
}};

void addEnglish(std::vector<Voice>& out, const std::vector<EngineVoice>& list, const EnglishVoice& english,
                int normalRate) {
    std::string name(english.name);
    const EngineVoice* engine = voiceOf(list, name.substr(0, name.find('+')));
    addVoice(out, std::string(english.description), name, normalRate * english.ratePercent / 100,
             engine ? engine->languages : voice_language::Tags{});
}

}  // namespace

std::vector<Voice> buildVoiceList(const std::vector<EngineVoice>& list, std::string_view locale, int normalRate) {
    std::vector<Voice> out;
    if (list.empty()) return out;
    addEnglish(out, list, EnglishVoices[0], normalRate);
    addEnglish(out, list, EnglishVoices[1], normalRate);
    if (const EngineVoice* native = localeVoice(list, locale))
        addVoice(out, native->description, native->languages.front().language, normalRate, native->languages);
    for (std::size_t i = 2; i < EnglishVoices.size(); ++i) addEnglish(out, list, EnglishVoices[i], normalRate);
    for (std::string_view language : LanguagesBySpeakers)
        if (const EngineVoice* v = voiceOf(list, language))
            addVoice(out, v->description, v->languages.front().language, normalRate, v->languages);
    return out;
}

std::span<const std::string_view> languagesBySpeakers() {
    return LanguagesBySpeakers;
}

std::string languageName(const std::vector<EngineVoice>& list, std::string_view tag) {
    for (const auto& v : list)
        if (v.languages.front().language == tag) return v.description;
    const EngineVoice* best = voiceOf(list, tag);
    if (!best) return std::string(tag);
    // A voice of the language's country only: the language's name alone.
    std::string name = best->description;
    return tag.find('-') == std::string_view::npos ? name.substr(0, name.find(" (")) : name;
}

}  // namespace speech_engine
