#pragma once
// What the options screen decides without drawing or speaking: moving between its rows, the
// bounds of each row's value, and the texts that announce a row.

#include "parlomat/options/rules/options_state.h"
#include "parlomat/speech/speech_client.h"

#include <cstdint>
#include <string>
#include <vector>

namespace options {

constexpr int FirstOptionsRow = 1;
constexpr int LanguageOptionsRow = 5;  // shown, never selected
constexpr int LastOptionsRow = 8;
constexpr int RussianCharsetRow = 16;
// The font index is one byte wide in "pm.ini", so only the first 256 fonts can be chosen.
constexpr std::size_t MaxSelectableFonts = 256;

// Up and Down: one row, not past the first or the last, stepping over the language row.
int optionsRowAbove(int row);
int optionsRowBelow(int row);

// One step from `value`, kept within low..high; a value already outside them comes back inside.
std::int32_t stepWithin(std::int32_t value, int step, std::int32_t low, std::int32_t high);

// The lowest voice index of an options row: English voice 1 cannot be switched off while blind
// accessibility is on; the other voices can always be disabled (-1).
std::int32_t lowestVoice(int row, bool blindMode);

// The voice slot an options row changes (rows 2 to 4); nullptr for the other rows.
speech::VoiceSlot* voiceSlotOfRow(speech::Speech& speech, int row);
const speech::VoiceSlot* voiceSlotOfRow(const speech::Speech& speech, int row);

// Blind accessibility never runs with a disabled voice: each disabled slot gets voice 0.
void enableDisabledVoices(speech::Speech& speech);

// The first fonts by name that the font row can choose from.
std::vector<std::string> selectableFonts(std::vector<std::string> installed);

// The native language's row of the table; row 0 (no layouts) for a number outside it.
const LanguageRow& nativeLanguageRow(const OptionsState& state);
// The highest index of each row's value; never below 0.
int lastLayoutIndex(const OptionsState& state);
int lastFontIndex(const OptionsState& state);
// The chosen font's and character set's names; empty for an index past the list.
std::string chosenFontName(const OptionsState& state);
std::string_view chosenCharsetName(const OptionsState& state);
// The font character-set code of the chosen row; the default set for a row past the table.
int chosenCharsetCode(const OptionsState& state);

enum class Announcement {
    Moved,  // Up and Down
    Again,  // F2
};

// What announcing a row says; empty when nothing is said (a disabled English voice 1).
std::string rowAnnouncement(const OptionsState& state, const speech::Speech& speech, int row, Announcement kind);
// What changing a row with Left, Right or Enter says; empty when nothing is said.
std::string changeAnnouncement(const OptionsState& state, const speech::Speech& speech, int row);

// The speech profile after F3: standard (0) and quick (1) in turn.
channel::SpeechProfile otherSpeechProfile(channel::SpeechProfile profile);
std::string_view speechProfileAnnouncement(channel::SpeechProfile profile);
std::string_view speechProfileName(channel::SpeechProfile profile);

// The speech engine after F4: built in (0) and desktop (1) in turn. What F4 says and what the
// screen shows of the engine chosen, and of the built-in engine speaking for a desktop one that
// is not there.
channel::SpeechEngine otherSpeechEngine(channel::SpeechEngine engine);
std::string speechEngineAnnouncement(channel::SpeechEngine chosen, channel::SpeechEngine speaking);
std::string speechEngineLine(channel::SpeechEngine chosen, channel::SpeechEngine speaking);

}  // namespace options
