/*
 * Fills the options state at start-up and answers which layout and name belong to the chosen
 * native language.
 */
#include "parlomat/options/rules/options_state.h"

#include <algorithm>

namespace options {

std::string_view NativeLayout(const OptionsState& state) {
    const auto& settings = state.settings;
    if (settings.NativeLanguage < 1 || settings.NativeLanguage > LanguageRows) return {};
    const auto& row = state.languages[static_cast<std::size_t>(settings.NativeLanguage)];
    return settings.KeyboardLayout < MaxLayouts ? row.Layouts[settings.KeyboardLayout] : std::string_view();
}

std::string languageName(const OptionsState& state) {
    int row = std::clamp(state.settings.NativeLanguage, 0, LanguageRows);
    return std::string(state.languages[static_cast<std::size_t>(row)].LanguageName);
}

LoadResult StartUpOptions(OptionsState& state, speech::Speech& speech, const std::filesystem::path& folder) {
    state.languages = BuildLanguageTable();
    state.charsets = BuildCharsetTable();
    // Needs the language table built above, and must come before LoadSettings, which would
    // otherwise have its values from the file overwritten by the detected ones.
    DetectNativeLanguage(state.settings, state.languages);
    state.settings.CyrillicConversion = true;
    state.settings.BlindMode = true;
    auto layoutCount = [&state](std::int32_t row) {
        return row >= 1 && row <= LanguageRows ? state.languages[static_cast<std::size_t>(row)].LayoutCount : 0;
    };
    LoadResult result = LoadSettings(state.settings, speech, folder, layoutCount);
    if (result != LoadResult::Loaded) {
        DefaultVoiceSlots(speech);
        // LoadSettings has already named the slots, but by their earlier indexes. After the
        // defaults are set, the names have to be looked up again to match.
        speech::nameVoiceSlots(speech);
    }
    if (result != LoadResult::Loaded) speech.profile = ProfileWithoutSettings(result);
    return result;
}

}  // namespace options
