/*
 * Works out the options screen's answers without drawing or speaking: where the cursor goes, how
 * far a value may move, and which text belongs to a row. The functions read OptionsState and the
 * voice slots and return a value; only enableDisabledVoices changes anything itself, while the
 * non-const voiceSlotOfRow hands out a slot for the caller to change. Row numbers 1 to 8 link the
 * parts, so a new or moved row has to be changed in each function that tests them.
 */
#include "parlomat/options/rules/options_rules.h"

#include "platform/codepage.h"

#include <algorithm>
#include <utility>

namespace options {
namespace {

constexpr std::string_view ConversionOn =
    "Russian charset, cyrilic convertion into polish sounds is on. Polish voice might be used. ";
constexpr std::string_view ConversionOff = "Russian charset, cyrilic convertion off.";
constexpr std::string_view DesktopMissing =
    "The desktop speech service does not answer; the built-in voices speak. ";

// Built-in speech chosen on purpose is never reported as a fault; the two engines are compared
// only when the desktop one was asked for.
bool desktopMissing(channel::SpeechEngine chosen, channel::SpeechEngine speaking) {
    return chosen == channel::SpeechEngine::Desktop && speaking != chosen;
}

// The index decides, not the name: with a negative index the slot's voiceName is ignored, whatever
// it still holds.
std::string slotText(const speech::VoiceSlot& slot, std::string_view label) {
    if (slot.voiceIndex < 0) return std::string(label) + "disabled";
    return std::string(label) + slot.voiceName;
}

std::string blindAccessibility(const Settings& settings) {
    return settings.BlindMode ? "Blind accessibility ON" : "Blind accessibility OFF";
}

std::string russianCharset(const Settings& settings, Announcement kind) {
    std::string text = "Russian charset ";
    if (kind == Announcement::Moved) text += settings.CyrillicConversion ? ConversionOn : ConversionOff;
    return text;
}

// The texts that rows 6 to 8 say both when announced and when changed.
std::string layoutFontOrCharset(const OptionsState& state, int row) {
    // Layouts are stored from 0 and spoken from 1, so a stored 0 is announced as "Layout 1".
    if (row == 6) return "Layout " + std::to_string(state.settings.KeyboardLayout + 1);
    // Font names are UTF-8; speech takes the 8-bit texts of the system code page.
    if (row == 7) return "Font " + codepage::fromWide(codepage::utf8ToUtf16(chosenFontName(state)));
    return std::string(chosenCharsetName(state));
}

}  // namespace

// Clamps first, then skips: from row 6 the step lands on 5 and goes on to 4, and from row 1 it
// stays at 1. The skip needs no second clamp because the language row is neither the first nor the
// last.
int optionsRowAbove(int row) {
    row = std::max(row - 1, FirstOptionsRow);
    return row == LanguageOptionsRow ? LanguageOptionsRow - 1 : row;
}

int optionsRowBelow(int row) {
    row = std::min(row + 1, LastOptionsRow);
    return row == LanguageOptionsRow ? LanguageOptionsRow + 1 : row;
}

std::int32_t stepWithin(std::int32_t value, int step, std::int32_t low, std::int32_t high) {
    std::int64_t next = std::int64_t{value} + step;  // a value read from the file can be at the type's end
    // std::clamp requires that the low bound is not above the high one. A range with nothing in
    // it, such as 0 to -1, is therefore narrowed to its low end and returns 0.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(next, low, std::max(low, high)));
}

std::int32_t lowestVoice(int row, bool blindMode) {
    return row == 2 && blindMode ? 0 : -1;
}

const speech::VoiceSlot* voiceSlotOfRow(const speech::Speech& speech, int row) {
    if (row == 2) return &speech.EnglishVoice1;
    if (row == 3) return &speech.EnglishVoice2;
    if (row == 4) return &speech.NativeVoice;
    return nullptr;
}

speech::VoiceSlot* voiceSlotOfRow(speech::Speech& speech, int row) {
    // as_const selects the const overload; without it the function would call itself without end.
    // Casting const away is allowed because the caller passed a speech object it may change.
    return const_cast<speech::VoiceSlot*>(voiceSlotOfRow(std::as_const(speech), row));
}

// Indexes are set first and names looked up afterwards, because the announcements speak the stored
// voiceName.
void enableDisabledVoices(speech::Speech& speech) {
    for (speech::VoiceSlot* slot : {&speech.EnglishVoice1, &speech.EnglishVoice2, &speech.NativeVoice})
        if (slot->voiceIndex == -1) slot->voiceIndex = 0;
    speech::nameVoiceSlots(speech);
}

std::vector<std::string> selectableFonts(std::vector<std::string> installed) {
    if (installed.size() > MaxSelectableFonts) installed.resize(MaxSelectableFonts);
    return installed;
}

const LanguageRow& nativeLanguageRow(const OptionsState& state) {
    std::int32_t row = state.settings.NativeLanguage;
    // The number can come from outside the table's range, so it is tested before it becomes an
    // index. Row 0 has a layout count of 0, which lastLayoutIndex turns into 0.
    return state.languages[static_cast<std::size_t>(row >= 0 && row <= LanguageRows ? row : 0)];
}

int lastLayoutIndex(const OptionsState& state) {
    return std::max(nativeLanguageRow(state).LayoutCount - 1, 0);
}

int lastFontIndex(const OptionsState& state) {
    // The size is made an int before 1 is taken off. An empty list then gives -1, raised to 0,
    // where the unsigned size would wrap to a huge number.
    return std::max(static_cast<int>(state.Fonts.size()) - 1, 0);
}

std::string chosenFontName(const OptionsState& state) {
    std::size_t index = state.settings.NativeFontIndex;
    return index < state.Fonts.size() ? state.Fonts[index] : std::string();
}

std::string_view chosenCharsetName(const OptionsState& state) {
    std::size_t row = state.settings.Charset;
    return row < state.charsets.size() ? state.charsets[row].CharsetName : std::string_view();
}

int chosenCharsetCode(const OptionsState& state) {
    std::size_t row = state.settings.Charset;
    // Code 1 is the one Charsets lists as the default character set.
    return row < state.charsets.size() ? state.charsets[row].CharsetCode : 1;
}

std::string rowAnnouncement(const OptionsState& state, const speech::Speech& speech, int row, Announcement kind) {
    const Settings& settings = state.settings;
    switch (row) {
    case 1: return blindAccessibility(settings);
    case 2:
        if (speech.EnglishVoice1.voiceIndex < 0) return {};
        return "English voice 1 " + speech.EnglishVoice1.voiceName;
    case 3: return slotText(speech.EnglishVoice2, "English voice 2 ");
    case 4: return slotText(speech.NativeVoice, "Native voice ");
    case 8:
        if (settings.Charset == RussianCharsetRow) return russianCharset(settings, kind);
        return layoutFontOrCharset(state, row);
    case 6:
    case 7: return layoutFontOrCharset(state, row);
    default: return {};
    }
}

// Mirrors rowAnnouncement with shorter labels for the English voices. The two differ on row 8:
// with the Russian set chosen, this one returns nothing, while rowAnnouncement describes it.
std::string changeAnnouncement(const OptionsState& state, const speech::Speech& speech, int row) {
    switch (row) {
    case 1: return blindAccessibility(state.settings);
    case 2: return speech.EnglishVoice1.voiceIndex < 0 ? std::string() : "Voice 1 " + speech.EnglishVoice1.voiceName;
    case 3: return slotText(speech.EnglishVoice2, "Voice 2 ");
    case 4: return slotText(speech.NativeVoice, "Native voice ");
    case 8:
        if (state.settings.Charset == RussianCharsetRow) return {};
        return layoutFontOrCharset(state, row);
    case 6:
    case 7: return layoutFontOrCharset(state, row);
    default: return {};
    }
}

channel::SpeechProfile otherSpeechProfile(channel::SpeechProfile profile) {
    return profile == channel::SpeechProfile::Quick ? channel::SpeechProfile::Standard : channel::SpeechProfile::Quick;
}

std::string_view speechProfileAnnouncement(channel::SpeechProfile profile) {
    return profile == channel::SpeechProfile::Quick ? "Speech response quick. " : "Speech response standard. ";
}

std::string_view speechProfileName(channel::SpeechProfile profile) {
    return profile == channel::SpeechProfile::Quick ? "quick" : "standard";
}

channel::SpeechEngine otherSpeechEngine(channel::SpeechEngine engine) {
    return engine == channel::SpeechEngine::Desktop ? channel::SpeechEngine::BuiltIn : channel::SpeechEngine::Desktop;
}

std::string speechEngineAnnouncement(channel::SpeechEngine chosen, channel::SpeechEngine speaking) {
    if (chosen == channel::SpeechEngine::BuiltIn) return "Speech engine built in. ";
    return "Speech engine desktop. " + std::string(desktopMissing(chosen, speaking) ? DesktopMissing : "");
}

// Desktop chosen with the built-in engine speaking gives "Speech engine: desktop, not answering:
// built-in voices (F4)".
std::string speechEngineLine(channel::SpeechEngine chosen, channel::SpeechEngine speaking) {
    std::string name = chosen == channel::SpeechEngine::Desktop ? "desktop" : "built in";
    if (desktopMissing(chosen, speaking)) name += ", not answering: built-in voices";
    return "Speech engine: " + name + " (F4)";
}

}  // namespace options
