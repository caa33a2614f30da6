/*
 * Reads and writes the settings file, a list of decimal numbers with one on each line. Loading
 * parses the text, has BringIntoRange adjust the numbers and only then copies them into Settings
 * and Speech, so a file that fails to parse changes neither. Saving collects the same numbers in
 * the same order through CurrentValues. A number's meaning is its position alone, so the parser,
 * applyValues, CurrentValues and StoredSpeechChoices have to agree on it.
 */
#include "parlomat/options/rules/settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "parlomat/options/rules/settings_ranges.h"
#include "platform/file_io.h"

namespace fs = std::filesystem;

namespace options {
namespace {

// Ten numbers of at most 11 characters each: anything near this size is no settings file.
constexpr std::size_t LargestSettingsFile = 4096;

// A decimal integer, blanks around it allowed; nullopt for anything else.
std::optional<std::int32_t> parseNumber(std::string_view line) {
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    // from_chars takes a minus sign but no plus, so a plus is removed here. "+5" reads as 5, while
    // "+-5" keeps its plus and is refused.
    if (line.starts_with('+') && !line.starts_with("+-")) line.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // Reading must reach the end of the line: "12a" stops at the letter and is refused, and
    // 2147483648 fails because it does not fit 32 bits.
    if (error != std::errc{} || end != line.data() + line.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<SettingsValues> ParseSettingsText(std::string_view text) {
    SettingsValues values{};
    std::size_t start = 0;
    for (std::size_t line = 0; line < SettingsLines; ++line) {
        if (start >= text.size()) return std::nullopt;
        std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        auto number = parseNumber(std::string_view(text).substr(start, end - start));
        if (!number) return std::nullopt;
        values[line] = *number;
        // A CR LF pair counts as one line end, a lone CR or LF as one too. At the end of the text
        // this sets start one past the size, which the next round takes as a missing line.
        start = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
    }
    // The speech profile and the speech engine: anything but 1 (quick, desktop), a missing line
    // included, is 0 (standard, built in).
    for (std::size_t line = SettingsLines; line < values.size(); ++line) {
        // Start can be one past the end after the last line, and substr throws for a position
        // beyond the size.
        start = std::min(start, text.size());
        std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        values[line] = parseNumber(std::string_view(text).substr(start, end - start)) == 1 ? 1 : 0;
        start = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
    }
    return values;
}

namespace {

// The values are in range already (BringIntoRange).
void applyValues(Settings& settings, speech::Speech& speech, const SettingsValues& values) {
    settings.BlindMode = values[0] == 1;
    speech.EnglishVoice1.voiceIndex = values[1];
    speech.EnglishVoice2.voiceIndex = values[2];
    speech.NativeVoice.voiceIndex = values[3];
    settings.NativeLanguage = values[4];
    settings.KeyboardLayout = static_cast<std::uint8_t>(values[5]);
    settings.NativeFontIndex = static_cast<std::uint8_t>(values[6]);
    settings.Charset = static_cast<std::uint8_t>(values[7]);
    speech.profile = values[8] == 1 ? channel::SpeechProfile::Quick : channel::SpeechProfile::Standard;
    speech.engine = values[9] == 1 ? channel::SpeechEngine::Desktop : channel::SpeechEngine::BuiltIn;
}

}  // namespace

// The order must match the indexes in applyValues. CyrillicConversion is not among the values, so
// it is neither saved nor loaded.
SettingsValues CurrentValues(const Settings& settings, const speech::Speech& speech) {
    return {std::int32_t{settings.BlindMode}, speech.EnglishVoice1.voiceIndex, speech.EnglishVoice2.voiceIndex,
            speech.NativeVoice.voiceIndex, settings.NativeLanguage, std::int32_t{settings.KeyboardLayout},
            std::int32_t{settings.NativeFontIndex}, std::int32_t{settings.Charset},
            static_cast<std::int32_t>(speech.profile), static_cast<std::int32_t>(speech.engine)};
}

std::string SettingsText(const Settings& settings, const speech::Speech& speech) {
    std::string text;
    for (std::int32_t value : CurrentValues(settings, speech)) text += std::to_string(value) + "\r\n";
    return text;
}

namespace {

// The values of "pm.ini" in `folder`; nullopt, with the reason, for a missing or damaged file.
std::optional<SettingsValues> readValues(const fs::path& folder, LoadResult& result) {
    auto read = file_io::readFile(folder / SettingsFileName, LargestSettingsFile);
    auto values = read.error == file_io::ReadError::None ? ParseSettingsText(read.bytes) : std::nullopt;
    // Only a file that is not there counts as Missing; other read errors and text that does not
    // parse are both Damaged.
    result = values ? LoadResult::Loaded
                    : read.error == file_io::ReadError::Missing ? LoadResult::Missing : LoadResult::Damaged;
    return values;
}

LoadResult readSettings(Settings& settings, speech::Speech& speech, const fs::path& folder, SettingsBounds& bounds) {
    LoadResult result;
    auto values = readValues(folder, result);
    if (!values) return result;
    bounds.voiceCount = speech.VoiceCount;
    // Taken before applyValues overwrites the fields, so the bounds carry the values from before
    // the load.
    bounds.before = CurrentValues(settings, speech);
    applyValues(settings, speech, BringIntoRange(*values, bounds));
    return LoadResult::Loaded;
}

}  // namespace

LoadResult LoadSettings(Settings& settings, speech::Speech& speech, const fs::path& folder,
                        std::function<std::int32_t(std::int32_t)> layoutCount) {
    SettingsBounds bounds{0, std::move(layoutCount), {}};
    LoadResult result = readSettings(settings, speech, folder, bounds);
    // Runs after a failed load too, so the names fit the indexes in either case.
    speech::nameVoiceSlots(speech);
    return result;
}

bool SaveSettings(const Settings& settings, const speech::Speech& speech, const fs::path& folder) {
    return file_io::replaceFile(folder / SettingsFileName, SettingsText(settings, speech));
}

channel::SpeechProfile ProfileWithoutSettings(LoadResult result) {
    return result == LoadResult::Missing ? channel::SpeechProfile::Quick : channel::SpeechProfile::Standard;
}

// Needs no Settings or Speech object and no range check, because ParseSettingsText has already
// reduced these two values to 0 or 1.
SpeechChoices StoredSpeechChoices(const fs::path& folder) {
    LoadResult result;
    auto values = readValues(folder, result);
    if (!values) return {channel::SpeechEngine::BuiltIn, ProfileWithoutSettings(result)};
    return {(*values)[9] == 1 ? channel::SpeechEngine::Desktop : channel::SpeechEngine::BuiltIn,
            (*values)[8] == 1 ? channel::SpeechProfile::Quick : channel::SpeechProfile::Standard};
}

void DefaultVoiceSlots(speech::Speech& speech) {
    speech.EnglishVoice1.voiceIndex = 0;
    speech.EnglishVoice2.voiceIndex = 1;
    speech.NativeVoice.voiceIndex = 2;
}

std::string VoiceNameOf(const speech::Speech& speech, std::int32_t voiceIndex) {
    if (voiceIndex < 0 || voiceIndex >= static_cast<std::int32_t>(speech.VoiceNames.size())) return {};
    return speech.VoiceNames[static_cast<std::size_t>(voiceIndex)];
}

std::uint8_t MaxVoiceIndex(const speech::Speech& speech) {
    // An index has to be valid in both the count and the name list, so the smaller one limits it:
    // 5 voices with 3 names give 2, and no voices give 0.
    std::int32_t count = std::min<std::int32_t>(speech.VoiceCount, static_cast<std::int32_t>(speech.VoiceNames.size()));
    return static_cast<std::uint8_t>(std::max(count - 1, 0));
}

}  // namespace options
