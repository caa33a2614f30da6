/*
 * Finds the voice that speaks a locale's language and converts a voice's language list to text and
 * back. localeTag and decode both bring tags to lower case with hyphens, so that bestVoice can
 * compare them exactly. A lower priority number wins.
 */
#include "common/voice_language.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <utility>

namespace voice_language {
namespace {

// Locales whose language espeak-ng lists under another tag.
constexpr std::pair<std::string_view, std::string_view> Aliases[] = {
    {"zh-hk", "yue"}, {"zh-mo", "yue"}, {"quz", "qu"}, {"quz-ec", "qu"}, {"quz-pe", "qu"}};

// The best (voice, priority) that lists exactly `language`, or -1.
int bestListing(const std::vector<Tags>& voices, std::string_view language) {
    // The strict comparison below keeps the earlier voice when two have equal priority.
    int best = -1, bestPriority = INT_MAX;
    for (std::size_t i = 0; i < voices.size(); ++i)
        for (const Tag& tag : voices[i])
            if (tag.language == language && tag.priority < bestPriority) {
                best = static_cast<int>(i);
                bestPriority = tag.priority;
            }
    return best;
}

std::string lowerTag(std::string_view text) {
    std::string tag(text);
    std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) {
        return c == '_' ? '-' : static_cast<char>(std::tolower(c));
    });
    return tag;
}

}  // namespace

std::string localeTag(std::string_view locale) {
    // Cuts off the encoding and the modifier: "pl_PL.UTF-8" becomes "pl_PL" and then "pl-pl".
    // Without either, the whole text stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return {};
    return lowerTag(locale);
}

int bestVoice(const std::vector<Tags>& voices, std::string_view tag) {
    if (tag.empty()) return -1;
    for (const auto& [locale, language] : Aliases)
        if (tag == locale) tag = language;
    // The whole tag is tried before its language alone: "en-au" falls back to "en" when no voice
    // lists it. Aliases come before both, or "zh-hk" would fall back to "zh" instead of "yue".
    int whole = bestListing(voices, tag);
    return whole >= 0 ? whole : bestListing(voices, tag.substr(0, tag.find('-')));
}

std::string encode(const Tags& tags) {
    std::string text;
    for (const Tag& tag : tags) {
        if (!text.empty()) text += ',';
        // Two tags give "2 en-gb,5 en", the form that decode splits again.
        text += std::to_string(tag.priority) + ' ' + tag.language;
    }
    return text;
}

Tags decode(std::string_view text) {
    Tags tags;
    while (!text.empty()) {
        std::string_view part = text.substr(0, text.find(','));
        // Removes the part and its comma; the last part has no comma, so the length is capped at
        // what is left.
        text.remove_prefix(std::min(text.size(), part.size() + 1));
        int priority = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), priority);
        const char* partEnd = part.data() + part.size();
        // Passes over a part without a number, a space straight after it, or a tag behind that:
        // "en", "5" and "5 " are dropped, and the parts after them are still read.
        if (error != std::errc{} || end == partEnd || *end != ' ' || end + 1 == partEnd) continue;
        tags.push_back({lowerTag(std::string_view(end + 1, partEnd)), priority});
    }
    return tags;
}

}  // namespace voice_language
