/*
 * Brings the numbers read from the settings file into values the program can use. BringIntoRange
 * walks a table with one row per line of the file, and each row names functions for the lowest
 * value, the highest value and the replacement. These get the whole array as corrected so far, so
 * a later line can rely on blind mode or the language already being in range. That makes the order
 * of the rows part of the logic.
 */
#include "parlomat/options/rules/settings_ranges.h"

#include "common/speech_channel.h"
#include "parlomat/options/rules/languages.h"

#include <algorithm>

namespace options {
namespace {

using Values = SettingsValues;
using Bounds = SettingsBounds;

// Indexes into the values, the bounds' `before` array and the table alike, so the order here must
// match the rows of LineRanges.
enum Line { Blind, Voice1, Voice2, NativeVoiceLine, Language, Layout, Font, CharsetLine, Profile, Engine };

std::int32_t zero(const Values&, const Bounds&) { return 0; }
std::int32_t one(const Values&, const Bounds&) { return 1; }
std::int32_t two(const Values&, const Bounds&) { return 2; }
std::int32_t disabled(const Values&, const Bounds&) { return -1; }
std::int32_t keptFromBefore(std::size_t line, const Bounds& bounds) { return bounds.before[line]; }

// A voice slot can be disabled (-1) except English voice 1 in blind mode, which speaks everything.
std::int32_t lowestVoice1(const Values& values, const Bounds&) { return values[Blind] == 1 ? 0 : -1; }
// With 3 voices known the highest index is 2; with none known it is MaxVoices - 1, so a stored
// choice is not lost merely because the list is empty.
std::int32_t highestVoice(const Values&, const Bounds& bounds) {
    return (bounds.voiceCount > 0 ? std::min(bounds.voiceCount, channel::MaxVoices) : channel::MaxVoices) - 1;
}

std::int32_t highestLanguage(const Values&, const Bounds&) { return LanguageRows; }
// A count of 0 still gives index 0, because the clamp to 1 comes before the subtraction.
std::int32_t highestLayout(const Values& values, const Bounds& bounds) {
    std::int32_t count = bounds.layoutCount ? bounds.layoutCount(values[Language]) : MaxLayouts;
    return std::clamp(count, 1, MaxLayouts) - 1;
}
// The font index is one byte in the file; the options screen keeps it within the installed fonts.
std::int32_t highestFont(const Values&, const Bounds&) { return 255; }
std::int32_t highestCharset(const Values&, const Bounds&) { return CharsetRows - 1; }

std::int32_t blindBefore(const Values&, const Bounds& bounds) { return keptFromBefore(Blind, bounds); }
std::int32_t languageBefore(const Values&, const Bounds& bounds) { return keptFromBefore(Language, bounds); }
std::int32_t profileBefore(const Values&, const Bounds& bounds) { return keptFromBefore(Profile, bounds); }
// The character set that draws the language read, or the one of the system's language.
std::int32_t charsetOfLanguage(const Values& values, const Bounds& bounds) {
    // Language row 0 means unknown and has no character set to look up, so the earlier one stays.
    return values[Language] > 0 ? CharsetForLanguage(values[Language]) : keptFromBefore(CharsetLine, bounds);
}

}  // namespace

const LineRange LineRanges[SettingsLines + 2] = {
    {"blind mode", zero, one, blindBefore},
    {"English voice 1", lowestVoice1, highestVoice, zero},
    {"English voice 2", disabled, highestVoice, one},
    {"native voice", disabled, highestVoice, two},
    {"native language", zero, highestLanguage, languageBefore},
    {"keyboard layout", zero, highestLayout, zero},
    {"native font", zero, highestFont, zero},
    {"character set", zero, highestCharset, charsetOfLanguage},
    {"speech profile", zero, one, profileBefore},
    {"speech engine", zero, one, zero},  // built in unless the desktop one is chosen
};

SettingsValues BringIntoRange(SettingsValues values, const SettingsBounds& bounds) {
    for (std::size_t line = 0; line < std::size(LineRanges); ++line) {
        const LineRange& range = LineRanges[line];
        // Raising high to at least low keeps std::clamp valid, which is undefined when its bounds
        // are crossed.
        std::int32_t low = range.low(values, bounds), high = std::max(low, range.high(values, bounds));
        // The replacement is clamped too: with one voice known, English voice 2 read as 5 has the
        // range -1..0, so its fallback 1 becomes 0.
        if (values[line] < low || values[line] > high) values[line] = std::clamp(range.fallback(values, bounds), low, high);
    }
    return values;
}

}  // namespace options
