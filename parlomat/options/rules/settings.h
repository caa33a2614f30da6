#pragma once
// The user's options kept between runs in "pm.ini": eight decimal lines with CR LF ends, in this
// order: blind mode (1 on, 0 off), the voice indexes of English voice 1, English voice 2 and the
// native voice (-1 disabled), the native language row, the keyboard layout index, the native font
// index and the character-set row; a ninth line holds the speech profile (0 standard, 1 quick; a
// missing or other ninth line means standard) and a tenth the speech engine (0 built in, 1 desktop;
// missing or other: built in). The voice indexes, the profile and the engine live in the speech
// client.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "parlomat/speech/speech_client.h"

namespace options {

inline constexpr const char* SettingsFileName = "pm.ini";

struct Settings {
    bool BlindMode = true;            // speak everything, ignore the mouse
    std::int32_t NativeLanguage = 0;  // language row 1..160; 0 when the system language is not known
    std::uint8_t KeyboardLayout = 0;  // index 0..4 into the native language's layouts
    std::uint8_t NativeFontIndex = 0; // index into the installed fonts
    std::uint8_t Charset = 0;         // character-set row 0..19
    bool CyrillicConversion = true;   // not stored: on at every start, switched by the mouse only
};

enum class LoadResult {
    Loaded,   // all eight values were read
    Missing,  // no file: a first run
    Damaged,  // not a readable regular file of sensible size, or a line is missing or not a number;
              // nothing was changed and the file is left as it is
};

// The eight numbers of the file, in the order of its lines.
constexpr std::size_t SettingsLines = 8;
// A ninth, the speech profile, and a tenth, the speech engine, are optional.
using SettingsValues = std::array<std::int32_t, SettingsLines + 2>;

// The first eight lines as decimal numbers, blanks around them allowed; lines may end in CR LF,
// LF or CR. nullopt when a line is missing or is not a number.
std::optional<SettingsValues> ParseSettingsText(std::string_view text);

// The values as the file's lines hold them.
SettingsValues CurrentValues(const Settings& settings, const speech::Speech& speech);

// The file's text for these settings and voice slots.
std::string SettingsText(const Settings& settings, const speech::Speech& speech);

// Reads "pm.ini" from `folder` into the settings and the voice slots, each value brought into its
// range (settings_ranges.h; `layoutCount` gives a language row's layouts). Only a whole, readable
// file changes anything, and the file itself is left as it is. In every case the slots' voice
// names are then looked up again.
LoadResult LoadSettings(Settings& settings, speech::Speech& speech, const std::filesystem::path& folder,
                        std::function<std::int32_t(std::int32_t)> layoutCount = {});

// Writes "pm.ini" in `folder`, replacing the old file only once the new one is complete.
// False when the file could not be written.
bool SaveSettings(const Settings& settings, const speech::Speech& speech, const std::filesystem::path& folder);

// The speech profile without a readable "pm.ini": a new user (no file) hears every key answered
// at once; a damaged file belongs to a user who has chosen (or kept) the standard profile.
channel::SpeechProfile ProfileWithoutSettings(LoadResult result);

// What the speech server starts with, read from "pm.ini" in `folder` before it starts: the
// engine (built in when the file is missing or damaged) and the speech profile.
struct SpeechChoices {
    channel::SpeechEngine engine;
    channel::SpeechProfile profile;
};
SpeechChoices StoredSpeechChoices(const std::filesystem::path& folder);

// The first run's voices: 0, 1 and 2.
void DefaultVoiceSlots(speech::Speech& speech);

// The voice list's name of `voiceIndex`; empty for a disabled slot (-1) and for an index the list
// cannot have.
std::string VoiceNameOf(const speech::Speech& speech, std::int32_t voiceIndex);

// The highest voice index the options screen offers: the voice count less one, 0 when no voice is
// installed.
std::uint8_t MaxVoiceIndex(const speech::Speech& speech);

}  // namespace options
