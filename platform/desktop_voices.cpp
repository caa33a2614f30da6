/*
 * Turns the raw voices of the speech service into the numbered list a user picks from, and turns
 * that list into text and back. buildVoiceList first groups the voices by module, then hands them
 * to one Builder in several passes: English, the locale's language, then the table of languages.
 * The passes may offer the same voice again; the Builder keeps the first offer and refuses more
 * once the list is full, so the order of the passes decides both the index of a voice and which
 * ones fit.
 */
#include "platform/desktop_voices.h"

#include "platform/speech_engine_voices.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace desktop_voices {
namespace {

// The desktop default counts too, so at most 30 listed voices follow it.
constexpr std::size_t MaxVoices = 31;

struct ModuleTitle {
    std::string_view module;
    std::string_view name;
};
constexpr std::array<ModuleTitle, 7> ModuleTitles = {{
    {"espeak-ng", "eSpeak NG"},
    {"espeak-ng-mbrola", "eSpeak NG MBROLA"},
    {"espeak", "eSpeak"},
    {"flite", "Flite"},
    {"festival", "Festival"},
    {"rhvoice", "RHVoice"},
    {"pico", "Pico"},
}};

// Brings the modules' spellings to one form for comparing: "en_US" and "en-US" both give "en-us".
// The cast to unsigned char is needed because tolower is undefined for negative char values.
std::string lowerTag(std::string_view language) {
    std::string tag(language);
    for (char& c : tag) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tag;
}

std::string languagePart(std::string_view tag) {
    // Without a hyphen, find gives npos and substr keeps the whole tag: "en-us" and "en" both give
    // "en".
    return std::string(tag.substr(0, tag.find('-')));
}

// The listed voices, those of the default module first, each module's in the order it gave them.
std::vector<Listed> byModule(const Defaults& defaults, const std::vector<std::string>& modules,
                             std::vector<Listed> listed) {
    // With modules flite, espeak-ng and espeak-ng as the default, espeak-ng ranks 0 and flite 1. A
    // module missing from the list ranks after all the others, since find then gives the end.
    auto rank = [&](const Listed& v) {
        if (v.module == defaults.module) return std::size_t{0};
        return std::size_t(std::find(modules.begin(), modules.end(), v.module) - modules.begin()) + 1;
    };
    // The sort must be stable: voices of one module compare equal and have to keep their order.
    std::stable_sort(listed.begin(), listed.end(), [&](const Listed& a, const Listed& b) { return rank(a) < rank(b); });
    return listed;
}

// Within each module, American English first, then British, then the others as listed.
int englishRank(const Listed& v) {
    std::string tag = lowerTag(v.language);
    return tag == "en-us" ? 0 : tag == "en-gb" ? 1 : 2;
}

struct Builder {
    const LanguageName& languageName;
    std::vector<Voice> out;

    void add(const Listed& v) {
        if (out.size() >= MaxVoices) return;
        // Module and name identify a voice, not its language, so a voice listed under two
        // languages stays with the first one added. The default entry has both empty and so does
        // not block the same voice under its module.
        for (const auto& known : out)
            if (known.module == v.module && known.name == v.name) return;
        std::string tag = lowerTag(v.language);
        std::string language = languageName(tag);
        std::string description = moduleName(v.module) + ", " + language;
        // A voice named like its language is not named twice: "eSpeak NG, English (America)".
        if (!v.name.empty() && v.name != language) description += ", " + v.name;
        out.push_back({std::move(description), v.module, v.name, {{tag, 5}}});
    }
};

bool isEnglish(const Listed& v) {
    return languagePart(lowerTag(v.language)) == "en";
}

// Module by module (they come grouped), each module's voices in their English order.
void addEnglish(Builder& builder, const std::vector<Listed>& listed) {
    for (std::size_t first = 0; first < listed.size();) {
        std::size_t end = first;
        while (end < listed.size() && listed[end].module == listed[first].module) ++end;
        // One pass for each rank keeps the listed order within a rank. Other languages also get
        // rank 2 from englishRank, hence the isEnglish test.
        for (int rank = 0; rank < 3; ++rank)
            for (std::size_t i = first; i < end; ++i)
                if (isEnglish(listed[i]) && englishRank(listed[i]) == rank) builder.add(listed[i]);
        first = end;
    }
}

// The first listed voice that speaks `tag`, by its whole tag or its language alone.
const Listed* voiceOf(const std::vector<Listed>& listed, std::string_view tag) {
    std::vector<voice_language::Tags> tags;
    // Tags are pushed in step with the listed voices, so the index from bestVoice fits both; a
    // negative one means no match. The returned pointer points into the caller's vector.
    for (const auto& v : listed) tags.push_back({{lowerTag(v.language), 5}});
    int best = voice_language::bestVoice(tags, tag);
    return best < 0 ? nullptr : &listed[static_cast<std::size_t>(best)];
}

}  // namespace

std::string moduleName(std::string_view module) {
    for (const auto& title : ModuleTitles)
        if (title.module == module) return std::string(title.name);
    // A module without a title gets a capital first letter: "mary" gives "Mary". An empty name
    // stays empty.
    std::string name(module);
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::vector<Voice> buildVoiceList(const Defaults& defaults, const std::vector<std::string>& modules,
                                  const std::vector<Listed>& listedVoices, std::string_view locale,
                                  const LanguageName& languageName) {
    // Grouping has to come first, because addEnglish takes each run of equal modules as one
    // module.
    std::vector<Listed> listed = byModule(defaults, modules, listedVoices);
    std::string defaultTag = lowerTag(defaults.language);
    Builder builder{languageName, {}};
    // Put in directly, so index 0 is the default voice even when nothing is listed.
    builder.out.push_back({"Desktop default, " + moduleName(defaults.module) + ", " + languageName(defaultTag), "",
                           "", {{defaultTag, 5}}});
    addEnglish(builder, listed);
    // Only the language part is compared, so with a "de-at" locale "de-de" voices are added too.
    // English is left out as its voices were offered above.
    std::string native = languagePart(voice_language::localeTag(locale));
    if (!native.empty() && native != "en")
        for (const auto& v : listed)
            if (languagePart(lowerTag(v.language)) == native) builder.add(v);
    for (std::string_view language : speech_engine::languagesBySpeakers())
        if (const Listed* v = voiceOf(listed, language)) builder.add(*v);
    return builder.out;
}

std::string encodeListed(const std::vector<Voice>& voices) {
    std::string text;
    // The default entry has no module and is skipped; buildVoiceList makes it afresh from the
    // defaults.
    for (const auto& v : voices)
        if (!v.module.empty() && !v.languages.empty())
            text += v.module + '\t' + v.name + '\t' + v.languages.front().language + '\n';
    return text;
}

std::vector<Listed> decodeListed(std::string_view text) {
    std::vector<Listed> listed;
    while (!text.empty()) {
        std::string_view line = text.substr(0, text.find('\n'));
        // The last line may lack its newline; min keeps the removal within the text.
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        // Without a first tab the second search starts at npos and also fails. An empty name is
        // accepted, an empty module is not.
        auto first = line.find('\t'), second = line.find('\t', first == line.npos ? first : first + 1);
        if (first == line.npos || second == line.npos || first == 0) continue;
        listed.push_back({std::string(line.substr(0, first)), std::string(line.substr(first + 1, second - first - 1)),
                          std::string(line.substr(second + 1))});
    }
    return listed;
}

}  // namespace desktop_voices
