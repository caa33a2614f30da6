#pragma once
// The order of the desktop engine's voices: the user's default voice of the desktop's speech
// service first, then the English voices of each output module (the default module first), the
// voices of the locale's language, then the other languages of the program's language table, the
// most widely spoken first; at most 31. It depends only on what the service lists and on the
// locale, never on the user's settings, so that a stored voice index keeps its voice.

#include "common/voice_language.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop_voices {

// One voice as an output module lists it, without its variants.
struct Listed {
    std::string module;    // "flite"
    std::string name;      // the synthesis voice: "kal16", "English (America)"
    std::string language;  // as the module writes it: "en", "en-US"
};

// The service's defaults for this client: its configured module and language.
struct Defaults {
    std::string module;
    std::string language;
};

struct Voice {
    std::string description;  // "Flite, English, kal16"
    std::string module;       // empty for the user's default voice
    std::string name;         // the synthesis voice; empty for the default voice
    voice_language::Tags languages;
};

// A language tag as people read it: "en-us" gives "English (America)".
using LanguageName = std::function<std::string(std::string_view tag)>;

std::vector<Voice> buildVoiceList(const Defaults& defaults, const std::vector<std::string>& modules,
                                  const std::vector<Listed>& listed, std::string_view locale,
                                  const LanguageName& languageName);

// The module's name as people read it: "espeak-ng" gives "eSpeak NG".
std::string moduleName(std::string_view module);

// The voices a list was built from, as a text of tab-separated lines, and back; building the list
// again from them gives the same list. Malformed lines are skipped.
std::string encodeListed(const std::vector<Voice>& voices);
std::vector<Listed> decodeListed(std::string_view text);

}  // namespace desktop_voices
