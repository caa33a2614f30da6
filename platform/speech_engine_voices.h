#pragma once
// The order of voxhost's voices. It depends only on the installed espeak-ng voices and the locale,
// never on the user's settings, so that a stored voice index names the same voice at every start.

#include "common/voice_language.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace speech_engine {

// One voice as espeak-ng lists it.
struct EngineVoice {
    std::string description;       // "English (America)"
    voice_language::Tags languages;  // in espeak-ng's order; the first names the voice
};

struct Voice {
    std::string description;         // "English (America), male, fast"
    std::string name;                // espeak-ng voice name, with a variant: "en-us+f3"
    int rate;                        // words per minute
    voice_language::Tags languages;  // what it speaks, as published
};

// Voices 0 and 1: two different English voices; voice 2: the locale's language (a third English
// voice when the locale is English or not spoken); then the other English voices and their faster
// versions; then the languages of the program's language table, the most widely spoken first.
std::vector<Voice> buildVoiceList(const std::vector<EngineVoice>& engineVoices, std::string_view locale,
                                  int normalRate);

// The languages of the program's language table, as espeak-ng tags, the most widely spoken first.
std::span<const std::string_view> languagesBySpeakers();

// A language tag as people read it, from espeak-ng's names: "en-us" gives "English (America)",
// "en" gives "English"; the tag itself when espeak-ng does not speak it.
std::string languageName(const std::vector<EngineVoice>& engineVoices, std::string_view tag);

}  // namespace speech_engine
