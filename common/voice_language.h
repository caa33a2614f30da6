#pragma once
// Which voice speaks a locale's language. Each voice lists the languages it speaks as espeak-ng
// tags ("en-gb", "zh") with a priority (lower is better); voxhost publishes them beside each voice
// so that the main program can find the voice of a language too.

#include <string>
#include <string_view>
#include <vector>

namespace voice_language {

struct Tag {
    std::string language;  // lower case, "-" between the parts: "pt-br"
    int priority;
};
using Tags = std::vector<Tag>;

// "pt_BR.UTF-8" gives "pt-br", "sr_RS@latin" gives "sr-rs"; "C", "POSIX" and "" give "".
std::string localeTag(std::string_view locale);

// The index of the voice that speaks `tag` best: one that lists the whole tag ("es-mx"), else one
// that lists its language alone ("es"); the lowest priority wins, then the earlier voice. -1 when
// none speaks it.
int bestVoice(const std::vector<Tags>& voices, std::string_view tag);

// "5 cmn,5 zh-cmn,5 zh" and back; malformed parts are skipped.
std::string encode(const Tags& tags);
Tags decode(std::string_view text);

}  // namespace voice_language
